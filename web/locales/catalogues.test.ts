// Checks every language's catalogues against the English ones: the same keys (Russian adds the
// few/many plural forms), the same placeholders, complete plural pairs, no empty texts and no
// text left in English unless it is a name or the same word in that language; and that every
// text is what a lookup in that language shows.
import { createLocalisation, loadCatalogueFiles, type CatalogueTree } from "./i18n";
import { LANGUAGE_CODES, NAMESPACES, type LanguageCode, type Namespace } from "./languages";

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

/** Product, format and protocol names: the same text in every language. */
const NAMES = new Set([
  "common:update.available",
  "shell:chat.emailPlaceholder",
  "settings:themeCustomize.customCssPlaceholder",
  "settings:themeCustomize.iconLabels.markdown",
  "utils:fileCategories.markdown",
  "viewers:viewers.notebook.markdownCell",
  "viewers:viewers.openapi.apiView",
  "viewers:viewers.openapi.securityTypes.http",
  "viewers:viewers.openapi.securityTypes.oauth2",
  "viewers:viewers.openapi.securityTypes.openIdConnect",
  ...["pdf", "json", "html", "csv", "tsv", "yaml", "svg", "toml", "ini", "epub", "openapi"].map(
    (viewer) => `viewers:viewers.${viewer}.label`,
  ),
  ...["tex", "bib", "org", "asciidoc", "rst"].map((viewer) => `viewers:viewers.${viewer}.label`),
]);

/** Texts kept in English by decision: the shortcut list and the editor's view switch. */
const ENGLISH_BY_DECISION: Partial<Record<LanguageCode, (ns: Namespace, key: string) => boolean>> =
  {};
const shortcutsInEnglish = (ns: Namespace, key: string) =>
  ns === "settings" && key.startsWith("settings.shortcuts.");
for (const language of ["es", "pt", "zh", "fr", "hi", "de", "ja", "ru"] as const)
  ENGLISH_BY_DECISION[language] = shortcutsInEnglish;
const viewSwitch: Partial<Record<LanguageCode, string[]>> = {
  es: ["editor.raw", "editor.split", "editor.previewLabel"],
  pt: ["editor.raw", "editor.split", "editor.previewLabel"],
  ko: ["editor.raw", "editor.split", "editor.previewLabel"],
  ja: ["editor.raw"],
};
for (const [language, keys] of Object.entries(viewSwitch) as [LanguageCode, string[]][]) {
  const before = ENGLISH_BY_DECISION[language];
  ENGLISH_BY_DECISION[language] = (ns, key) =>
    (ns === "editor" && keys.includes(key)) || (before?.(ns, key) ?? false);
}

/** Texts that are written the same in the language as in English (loanwords, cognates). */
const SAME_WORD: Partial<Record<LanguageCode, string>> = {
  es: `settings:settings.tabs.editor settings:settings.typography.spacingNormal
    viewers:viewers.notebook.label viewers:viewers.diff.label viewers:viewers.log.label
    viewers:viewers.log.error viewers:viewers.log.info viewers:viewers.ini.globalSection
    viewers:viewers.openapi.version viewers:viewers.openapi.endpoints_one
    viewers:viewers.openapi.endpoints_other viewers:viewers.ignore.generalSection`,
  pt: `editor:editor.link settings:settings.tabs.editor settings:settings.typography.spacingNormal
    viewers:viewers.json.items_one viewers:viewers.notebook.label viewers:viewers.log.label
    viewers:viewers.log.info viewers:viewers.ini.globalSection viewers:viewers.openapi.endpoints_one
    viewers:viewers.openapi.endpoints_other viewers:viewers.patch.label`,
  fr: `settings:settings.tabs.navigation settings:settings.editor.guides
    settings:settings.typography.appSection settings:settings.typography.documentsSection
    settings:settings.typography.spacingCompact settings:settings.typography.spacingNormal
    settings:settings.nav.tocPosition settings:themeCustomize.iconLabels.chevron
    settings:themeCustomize.iconLabels.code settings:themeCustomize.iconLabels.config
    settings:themeCustomize.iconLabels.image viewers:viewers.pdf.page viewers:viewers.html.code
    viewers:viewers.notebook.label viewers:viewers.notebook.codeCell viewers:viewers.log.info
    viewers:viewers.log.trace viewers:viewers.svg.code viewers:viewers.ini.globalSection
    viewers:viewers.openapi.version viewers:viewers.openapi.type viewers:viewers.openapi.description
    viewers:viewers.openapi.endpoints_one viewers:viewers.openapi.endpoints_other
    viewers:viewers.openapi.contact viewers:viewers.bib.type utils:fileCategories.image
    utils:fileCategories.code utils:fileCategories.config`,
  de: `home:welcome.themeMode.system settings:settings.tabs.editor settings:settings.tabs.navigation
    settings:settings.themeModes.system settings:settings.editor.minimap settings:settings.editor.text
    settings:settings.editor.cursorOptions.block settings:settings.typography.spacingNormal
    settings:settings.nav.tabsSection settings:settings.nav.tocPosition
    settings:themeCustomize.iconLabels.code settings:themeCustomize.iconLabels.text
    viewers:viewers.json.graphView viewers:viewers.html.code viewers:viewers.notebook.label
    viewers:viewers.notebook.codeCell viewers:viewers.notebook.executionCount
    viewers:viewers.diff.inline viewers:viewers.log.info viewers:viewers.log.debug
    viewers:viewers.log.trace viewers:viewers.svg.code viewers:viewers.ini.globalSection
    viewers:viewers.openapi.version viewers:viewers.openapi.optional viewers:viewers.openapi.schema
    viewers:viewers.openapi.name viewers:viewers.subtitle.text viewers:viewers.patch.label
    viewers:viewers.ignore.negation utils:fileCategories.code utils:fileCategories.text`,
  ja: `viewers:viewers.notebook.rawCell`,
  ko: `viewers:viewers.notebook.rawCell`,
  id: `common:common.default common:viewerMenu.edit shell:tabs.editFile settings:settings.tabs.editor
    settings:settings.editor.highlightOptions.gutter settings:settings.typography.spacingNormal
    settings:settings.nav.dataSection settings:themeCustomize.iconLabels.folder
    settings:themeCustomize.iconLabels.chevron settings:themeCustomize.iconLabels.data
    viewers:viewers.notebook.label viewers:viewers.log.label viewers:viewers.log.info
    viewers:viewers.log.debug viewers:viewers.ini.globalSection viewers:viewers.openapi.default
    viewers:viewers.patch.label viewers:viewers.patch.file viewers:viewers.ignore.folder
    viewers:viewers.ignore.file utils:fileCategories.data`,
  tr: `settings:settings.typography.spacingNormal`,
  it: `home:fileTypeFilter.file_one shell:sidebar.homeMenu settings:settings.tabs.editor
    viewers:viewers.notebook.label viewers:viewers.notebook.output
    viewers:viewers.notebook.executionCount viewers:viewers.log.info viewers:viewers.log.debug
    viewers:viewers.openapi.schema viewers:viewers.openapi.endpoints_one viewers:viewers.patch.label
    viewers:viewers.patch.file viewers:viewers.ignore.file`,
};

const hasSingular = (language: string) =>
  new Intl.PluralRules(language).resolvedOptions().pluralCategories.includes("one");

function mayEqualEnglish(language: LanguageCode, ns: Namespace, key: string, text: string) {
  // Without a singular form the "_one" text repeats the "_other" one, checked on its own.
  if (key.endsWith("_one") && !hasSingular(language)) return true;
  if (!/\p{L}/u.test(text.replace(/\{\{[^}]*\}\}/g, ""))) return true; // numbers and marks only
  if (NAMES.has(`${ns}:${key}`)) return true;
  if (ENGLISH_BY_DECISION[language]?.(ns, key)) return true;
  return (SAME_WORD[language] ?? "").split(/\s+/).includes(`${ns}:${key}`);
}

/** A count for each plural category of the language, where it has one. */
function sampleCounts(language: string): Map<string, number> {
  const rules = new Intl.PluralRules(language);
  const samples = new Map<string, number>();
  for (const n of [1, 2, 5, 21, 0, 1.5, 100]) {
    const category = rules.select(n);
    if (!samples.has(category)) samples.set(category, n);
  }
  return samples;
}

describe("English catalogues", () => {
  it("hold 578 keys in the seven namespaces, each top-level group in one namespace", () => {
    // Among them twelve for texts that were fixed in the code (the folder dialog's title and its
    // two failures, the editor's loading text, the contents heading, the settings transfer
    // failures, the refused entry name and the properties viewer's counts), and five of their
    // own: the settings transfer dialogs' titles, the question about a file deleted on disk and
    // the API reference's line for a description without paths.
    const counts = NAMESPACES.map((ns) => english.get(ns)!.size);
    expect(counts).toEqual([32, 37, 82, 22, 159, 221, 25]);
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
    expect(plural).toHaveLength(42);
    for (const key of plural) {
      const base = key.replace(/_(one|other)$/, "");
      expect(keys, key).toContain(`${base}_one`);
      expect(keys, key).toContain(`${base}_other`);
    }
  });
});

describe("texts the code used to fix in Spanish", () => {
  it("stay the same Spanish texts, and no catalogue names Explorer on Linux", () => {
    expect(texts("es", "viewers").get("viewers.toc.contents")).toBe("Contenido");
    expect(texts("es", "editor").get("editor.loadingEditor")).toBe("Cargando editor…");
    const home = texts("es", "home");
    expect(
      ["dialogTitle", "selectFailed", "refreshFailed"].map((k) => home.get(`folderPicker.${k}`)),
    ).toEqual(["Selecciona una carpeta", "Error al seleccionar carpeta", "Error al refrescar"]);
    for (const language of LANGUAGE_CODES) {
      const shell = texts(language, "shell");
      for (const key of ["fileTree.revealInExplorer", "tabs.revealInExplorer"])
        expect(String(shell.get(key)), `${language} ${key}`).not.toMatch(/explor/i);
    }
  });
});

describe.each([...LANGUAGE_CODES])("%s catalogues", (language) => {
  const present = NAMESPACES.filter((ns) => catalogues[language]?.[ns] !== undefined);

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

describe.each([...LANGUAGE_CODES].filter((l) => l !== "en"))("%s texts", (language) => {
  it("are translated, except names, the same words and the texts kept in English", () => {
    const left: string[] = [];
    for (const ns of NAMESPACES) {
      for (const [key, value] of texts(language, ns)) {
        const englishText = english.get(ns)!.get(key);
        if (value === englishText && !mayEqualEnglish(language, ns, key, value as string))
          left.push(`${ns}:${key}`);
      }
    }
    expect(left).toEqual([]);
  });

  it.runIf(!hasSingular(language))("repeat the plural text in the singular keys", () => {
    for (const ns of NAMESPACES) {
      const own = texts(language, ns);
      for (const base of pluralBases(ns))
        expect(own.get(`${base}_one`), `${ns}:${base}`).toBe(own.get(`${base}_other`));
    }
  });

  it("keep in English exactly the texts decided so", () => {
    for (const ns of NAMESPACES) {
      for (const [key, value] of english.get(ns)!) {
        if (ENGLISH_BY_DECISION[language]?.(ns, key))
          expect(texts(language, ns).get(key), `${ns}:${key}`).toBe(value);
      }
    }
  });

  it("show their own text for every key through the lookup", () => {
    const localisation = createLocalisation(catalogues, language);
    const samples = sampleCounts(language);
    const wrong: string[] = [];
    for (const ns of NAMESPACES) {
      const own = texts(language, ns);
      const plural = new Set(pluralBases(ns));
      for (const [key, value] of own) {
        const match = /^(.*)_(zero|one|two|few|many|other)$/.exec(key);
        if (match && plural.has(match[1])) {
          const count = samples.get(match[2]);
          if (count === undefined) continue; // a form the language's rules never pick
          const expected = String(value).replaceAll("{{count}}", String(count));
          const shown = localisation.t(match[1], { count });
          if (shown !== expected) wrong.push(`${ns}:${key} (${count}): ${shown}`);
        } else {
          const shown = localisation.t(key);
          if (shown !== value) wrong.push(`${ns}:${key}: ${shown}`);
        }
      }
    }
    expect(wrong).toEqual([]);
  });
});

describe("Russian lookup", () => {
  it("takes the one, few and many forms for 1, 2 and 5", () => {
    const ru = createLocalisation(catalogues, "ru");
    const shell = texts("ru", "shell");
    expect(ru.t("search.filesFound", { count: 5 })).toBe(
      String(shell.get("search.filesFound_many")).replace("{{count}}", "5"),
    );
    expect(ru.t("search.filesFound", { count: 5 })).toBe("Найдено 5 файлов");
    expect(ru.t("search.filesFound", { count: 2 })).toBe("Найдено 2 файла");
    expect(ru.t("search.filesFound", { count: 1 })).toBe("Найден 1 файл");
    expect(ru.t("timeAgo.minute", { count: 11 })).toBe("11 минут назад");
  });
});

describe("Spanish catalogues", () => {
  it("keep the unaccented OpenAPI texts", () => {
    const openapi = [...texts("es", "viewers")].filter(([k]) => k.startsWith("viewers.openapi."));
    expect(openapi.length).toBeGreaterThan(0);
    for (const [key, value] of openapi) expect(String(value), key).not.toMatch(/[áéíóúÁÉÍÓÚ]/);
  });
});
