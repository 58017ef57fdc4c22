import { findThemeCssLoader, themeCssLoaders } from "./themeCssLoaders";
import { rewriteDocumentSheet } from "./documentSheet";
import { themeRegistry } from "./themeRegistry";

const PREVIEW = [
  "atom-dark",
  "atom-light",
  "atom-material",
  "github-dark",
  "github-light",
  "github",
  "gothic",
  "medium",
  "monokai",
  "newsprint",
  "night",
  "none",
  "one-dark",
  "one-light",
  "solarized-dark",
  "solarized-light",
  "vue",
];
const CODE = [
  "atom-dark",
  "atom-light",
  "atom-material",
  "coy",
  "darcula",
  "dark",
  "default",
  "funky",
  "github-dark",
  "github",
  "hopscotch",
  "monokai",
  "okaidia",
  "one-dark",
  "one-light",
  "pen-paper-coffee",
  "pojoaque",
  "solarized-dark",
  "solarized-light",
  "twilight",
  "vs",
  "vue",
  "xonokai",
];

describe("theme sheet loaders", () => {
  it("has the 17 document and 23 code sheets, and nothing for other names", () => {
    expect(Object.keys(themeCssLoaders.preview).sort()).toEqual([...PREVIEW].sort());
    expect(Object.keys(themeCssLoaders.code).sort()).toEqual([...CODE].sort());
    expect(findThemeCssLoader("code", "toString")).toBeUndefined();
    expect(findThemeCssLoader("preview", "missing")).toBeUndefined();
    for (const b of themeRegistry.bundles) {
      expect(findThemeCssLoader("preview", b.documentTheme)).toBeDefined();
      expect(findThemeCssLoader("code", b.codeTheme)).toBeDefined();
    }
  });

  it("shares one sheet between the ids that have the same one", () => {
    const code = themeCssLoaders.code;
    expect(code["atom-material"]).toBe(code["atom-dark"]);
    expect(code["one-dark"]).toBe(code["atom-dark"]);
    expect(code["one-light"]).toBe(code["atom-light"]);
    expect(code.vue).toBe(code["atom-light"]);
    expect(code.xonokai).toBe(code.okaidia);
  });

  it("loads every sheet as text; github and none are empty", async () => {
    for (const id of PREVIEW) {
      const css = await findThemeCssLoader("preview", id)!();
      if (id === "github" || id === "none") {
        expect(css).toBe("");
        expect(rewriteDocumentSheet(css)).toBe("\n\n");
      } else {
        // Each document sheet styles the page, so the rewrite scopes it and drops its background.
        const out = rewriteDocumentSheet(css);
        expect(out).toMatch(/^\.themed-content \{/m);
        expect(out).toMatch(/^\.markdown-preview \{/m);
        expect(out).not.toMatch(/\bhtml\s+body\b|background-color/);
      }
    }
    for (const id of CODE) {
      expect(await findThemeCssLoader("code", id)!()).toContain(".hljs");
    }
  });
});
