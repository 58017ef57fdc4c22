import { createLocalisation, i18n, setLocalisationLanguage, t } from "./i18n";

// A small set of catalogues with the gaps the lookup rules are about.
const fixture = {
  es: {
    common: { common: { cancel: "Cancelar", empty: "vacío en español" } },
    shell: {
      tabs: { closeOthers: "Cerrar las demás" },
      search: { filesFound_one: "{{count}} archivo", filesFound_other: "{{count}} archivos" },
    },
    settings: {
      settings: { editor: { cursorStyle: "Estilo del cursor", lineNumbers: "Números de línea" } },
    },
    utils: { timeAgo: { day_one: "hace {{count}} día", day_other: "hace {{count}} días" } },
  },
  en: {
    common: { common: { cancel: "Cancel" }, greeting: { hello: "Hello {{name}}, {{other}}" } },
    shell: {
      search: { filesFound_one: "{{count}} file found", filesFound_other: "{{count}} files found" },
    },
  },
  de: {
    common: { common: { empty: "" } },
    settings: { settings: { editor: { lineNumbers: "Zeilennummern" } } },
  },
  fr: {
    shell: {
      search: { filesFound_one: "{{count}} fichier", filesFound_other: "{{count}} fichiers" },
    },
  },
  ja: {
    shell: { search: { filesFound_one: "{{count}} (one)", filesFound_other: "{{count}} 件" } },
  },
  ru: {
    shell: {
      search: {
        filesFound_one: "{{count}} файл",
        filesFound_few: "{{count}} файла",
        filesFound_many: "{{count}} файлов",
        filesFound_other: "{{count}} файла (дробь)",
      },
    },
    utils: { timeAgo: { day_one: "{{count}} день назад", day_other: "{{count}} дня назад" } },
  },
};

describe("lookup order", () => {
  it("tries the current language, then Spanish, namespace by namespace", () => {
    const de = createLocalisation(fixture, "de");
    expect(de.t("settings.editor.cursorStyle")).toBe("Estilo del cursor");
    expect(de.t("settings.editor.lineNumbers")).toBe("Zeilennummern");
    expect(de.t("common.cancel")).toBe("Cancelar");
  });

  it("finds a key of another namespace, but only along the fallback chain", () => {
    const en = createLocalisation(fixture, "en");
    expect(en.t("tabs.closeOthers")).toBe("Cerrar las demás");
    expect(en.t("tabs.closeOthers", { ns: "common" })).toBe("Cerrar las demás");
    expect(en.t("common.cancel", { ns: "viewers" })).toBe("common.cancel");
  });

  it("shows the key path when nothing is found, and never an empty text", () => {
    const de = createLocalisation(fixture, "de");
    expect(de.t("nowhere.to.be.found")).toBe("nowhere.to.be.found");
    expect(de.t("common.empty")).toBe("vacío en español");
  });

  it("inserts values unescaped and keeps placeholders that have no value", () => {
    const en = createLocalisation(fixture, "en");
    expect(en.t("greeting.hello", { name: "A&B <x>" })).toBe("Hello A&B <x>, {{other}}");
  });
});

describe("plurals", () => {
  const found = (language: string, count: number) =>
    createLocalisation(fixture, language).t("search.filesFound", { count });

  it.each([
    ["en", 0, "0 files found"],
    ["en", 1, "1 file found"],
    ["en", 2, "2 files found"],
    ["fr", 0, "0 fichier"],
    ["fr", 1, "1 fichier"],
    ["fr", 2, "2 fichiers"],
    ["ja", 1, "1 件"],
    ["ja", 0, "0 件"],
    ["ru", 1, "1 файл"],
    ["ru", 21, "21 файл"],
    ["ru", 3, "3 файла"],
    ["ru", 0, "0 файлов"],
    ["ru", 11, "11 файлов"],
    ["ru", 1.5, "1.5 файла (дробь)"],
    ["es", 1_000_000, "1000000 archivos"],
    ["fr", 1_000_000, "1000000 fichiers"],
    ["de", 1, "1 archivo"],
  ])("%s with %s", (language, count, text) => {
    expect(found(language, count)).toBe(text);
  });

  it("takes the language's other form when CLDR picks a form it has no text for", () => {
    const ru = createLocalisation(fixture, "ru");
    expect(ru.t("timeAgo.day", { count: 5 })).toBe("5 дня назад");
    expect(ru.t("timeAgo.day", { count: 1 })).toBe("1 день назад");
  });
});

describe("the page's catalogues", () => {
  it("speak English and Spanish with the product name as written", async () => {
    await i18n.changeLanguage("en");
    expect(t("update.available", { version: "1.2.3" })).toBe("Tavin 1.2.3 is available");
    expect(t("search.filesFound", { count: 1 })).toBe("1 file found");
    expect(t("search.filesFound", { count: 0 })).toBe("0 files found");
    expect(t("fileCategories.config")).toBe("Configuration");
    await i18n.changeLanguage("es");
    expect(t("welcome.title")).toBe("Bienvenido a Tavin");
    expect(t("search.filesFound", { count: 1_000_000 })).toBe("1000000 archivos encontrados");
    expect(t("folderPicker.folderNotFound", { name: "A&B" })).toBe(
      'La carpeta "A&B" ya no existe o no se puede acceder.',
    );
  });

  it("reads a language not used before at the moment it is switched to", () => {
    // No await: the next render after the switch already has the texts.
    for (const [language, title] of [
      ["ja", "設定"],
      ["de", "Einstellungen"],
      ["en", "Settings"],
    ] as const) {
      setLocalisationLanguage(language);
      expect(i18n.language).toBe(language);
      expect(t("settings.title")).toBe(title);
    }
  });
});
