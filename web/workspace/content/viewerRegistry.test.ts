import type { ViewType } from "@/shell/fileTypeRegistry";
import { hasPreviewMode, VIEWERS } from "./viewerRegistry";

const ALL = Object.keys(VIEWERS) as ViewType[];

describe("viewer registry", () => {
  it("has a preview mode for 20 view types only", () => {
    const withPreview: ViewType[] = [
      "markdown",
      "html",
      "svg",
      "json",
      "yaml",
      "toml",
      "ini",
      "csv",
      "tsv",
      "openapi",
      "subtitle",
      "patch",
      "tex",
      "bib",
      "org",
      "asciidoc",
      "rst",
      "properties",
      "nfo",
      "ignore",
    ];
    const without: ViewType[] = ["code", "text", "image", "pdf", "epub", "notebook", "log", "info"];
    expect(withPreview.every(hasPreviewMode)).toBe(true);
    expect(without.some(hasPreviewMode)).toBe(false);
  });

  it("keeps images, PDF, books and notebooks out of the editor, and PDF, images and books out of print", () => {
    expect(ALL.filter((t) => !VIEWERS[t].edits).sort()).toEqual([
      "epub",
      "image",
      "notebook",
      "pdf",
    ]);
    expect(ALL.filter((t) => !VIEWERS[t].prints).sort()).toEqual(["epub", "image", "pdf"]);
  });

  it("lets only the structured previews put controls into the toolbar", () => {
    const hands = (h: string) => ALL.filter((t) => VIEWERS[t].preview?.hands === h).sort();
    expect(hands("edits and toolbar")).toEqual([
      "csv",
      "ignore",
      "ini",
      "json",
      "properties",
      "toml",
      "tsv",
      "yaml",
    ]);
    expect(hands("edits")).toEqual(["asciidoc", "bib", "openapi", "org", "rst", "subtitle", "tex"]);
    expect(hands("nothing")).toEqual(["html", "markdown", "nfo", "patch", "svg"]);
  });
});
