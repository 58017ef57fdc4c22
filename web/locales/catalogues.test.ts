// Checks every language's catalogues against the English ones: the same keys (Russian adds the
// few/many plural forms), the same placeholders, complete plural pairs and no empty texts.
// Languages whose files have not landed yet are listed as pending.
import { loadCatalogueFiles, type CatalogueTree } from "./i18n";
import { LANGUAGE_CODES, NAMESPACES, type Namespace } from "./languages";

const catalogues = loadCatalogueFiles();

function flatten(tree: CatalogueTree, prefix = "", out = new Map<string, unknown>()) {
  for (const [key, value] of Object.entries(tree)) {
    const path = prefix ? `${prefix}.${key}` : key;
    if (typeof value === "object" && value !== null) flatten(value, path, out);
    else out.set(path, value);
  }
  return out;
}

function texts(language: string, namespace: Namespace): Map<string, unknown> {
  const tree = catalogues[language as keyof typeof catalogues]?.[namespace];
  return tree ? flatten(tree) : new Map();
}

function placeholders(text: string): string[] {
  return [...text.matchAll(/\{\{\s*([^}\s]+)\s*\}\}/g)].map((m) => m[1]).sort();
}

const english = new Map(NAMESPACES.map((ns) => [ns, texts("en", ns)]));
const pluralBases = (ns: Namespace) =>
  [...english.get(ns)!.keys()].filter((k) => k.endsWith("_other")).map((k) => k.slice(0, -6));

/** The keys a language must have beyond English ones, with the English key each follows. */
function extraForms(language: string, ns: Namespace): Map<string, string> {
  const extra = new Map<string, string>();
  if (language === "ru") {
    for (const base of pluralBases(ns)) {
      extra.set(`${base}_few`, `${base}_other`);
      extra.set(`${base}_many`, `${base}_other`);
    }
  }
  return extra;
}

describe("English catalogues", () => {
  it("hold 545 keys in the seven namespaces, each top-level group in one namespace", () => {
    const counts = NAMESPACES.map((ns) => english.get(ns)!.size);
    expect(counts).toEqual([30, 34, 74, 21, 153, 208, 25]);
    const groups = new Map<string, string>();
    for (const ns of NAMESPACES) {
      for (const group of Object.keys(catalogues.en?.[ns] ?? {})) {
        expect(groups.get(group), `${group} in ${ns}`).toBeUndefined();
        groups.set(group, ns);
      }
    }
    expect([groups.get("viewerMenu"), groups.get("themeCustomize"), groups.get("timeAgo")]).toEqual(
      ["common", "settings", "utils"],
    );
  });

  it("pair every plural form", () => {
    const keys = NAMESPACES.flatMap((ns) => [...english.get(ns)!.keys()]);
    const plural = keys.filter((k) => /_(one|other)$/.test(k));
    expect(plural).toHaveLength(36);
    for (const key of plural) {
      const base = key.replace(/_(one|other)$/, "");
      expect(keys, key).toContain(`${base}_one`);
      expect(keys, key).toContain(`${base}_other`);
    }
  });
});

describe.each([...LANGUAGE_CODES])("%s catalogues", (language) => {
  const present = NAMESPACES.filter((ns) => catalogues[language]?.[ns] !== undefined);
  if (present.length === 0) {
    it.todo("pending");
    return;
  }

  it("have every namespace", () => {
    expect(present).toEqual([...NAMESPACES]);
  });

  it.each([...NAMESPACES])("%s: exactly the English keys, placeholders and plural forms", (ns) => {
    const own = texts(language, ns);
    const extra = extraForms(language, ns);
    const expected = [...english.get(ns)!.keys(), ...extra.keys()].sort();
    expect([...own.keys()].sort()).toEqual(expected);
    for (const [key, value] of own) {
      expect(typeof value === "string" && value.trim() !== "", `${ns}:${key} has text`).toBe(true);
      const englishKey = extra.get(key) ?? key;
      const englishText = english.get(ns)!.get(englishKey) as string;
      expect(placeholders(value as string), `${ns}:${key} placeholders`).toEqual(
        placeholders(englishText),
      );
    }
  });

  it("write the product name as Tavin and keep the fixed markup and addresses", () => {
    const common = texts(language, "common");
    const home = texts(language, "home");
    const settings = texts(language, "settings");
    const shell = texts(language, "shell");
    for (const text of [
      common.get("update.available"),
      home.get("welcome.title"),
      home.get("welcome.telemetryLabel"),
    ]) {
      expect(text).toContain("Tavin");
    }
    expect(settings.get("themeCustomize.customCssHint")).toContain(
      "<code>--theme-accent-primary</code>",
    );
    const placeholder = String(settings.get("themeCustomize.customCssPlaceholder")).split("\n");
    expect(placeholder.slice(1)).toEqual([":root {", "  --theme-accent-primary: #ff0000;", "}"]);
    expect(placeholder[0]).toMatch(/^\/\* .+ \*\/$/);
    expect(shell.get("chat.emailPlaceholder")).toMatch(/@example\.(com|org|net)$/);
  });
});

describe("Spanish catalogues", () => {
  it("keep the English shortcut texts and the unaccented OpenAPI texts", () => {
    const es = texts("es", "settings");
    const en = english.get("settings")!;
    for (const [key, value] of en) {
      if (key.startsWith("settings.shortcuts.")) expect(es.get(key), key).toBe(value);
    }
    const openapi = [...texts("es", "viewers")].filter(([k]) => k.startsWith("viewers.openapi."));
    expect(openapi.length).toBeGreaterThan(0);
    for (const [key, value] of openapi) expect(String(value), key).not.toMatch(/[áéíóúÁÉÍÓÚ]/);
    expect(texts("es", "editor").get("editor.raw")).toBe("Raw");
  });
});
