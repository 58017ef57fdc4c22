// The localisation layer: every catalogue file under locales/<language>/<namespace>.json is part
// of the main script, kept as text until its language is first used, so start-up reads only the
// current language and the fallback. A text is looked up in the requested namespace, then in the fallback
// namespaces; within each, in the current language, then in Spanish; when nothing is found the
// key path itself is shown.
import i18next, {
  type BackendModule,
  type i18n as I18nInstance,
  type InitOptions,
  type Resource,
  type ResourceLanguage,
} from "i18next";
import { initReactI18next } from "react-i18next";
import {
  FALLBACK_LANGUAGE,
  LANGUAGE_CODES,
  NAMESPACES,
  detectLanguage,
  isLanguageCode,
  type LanguageCode,
  type Namespace,
} from "./languages";

export interface CatalogueTree {
  [key: string]: string | CatalogueTree;
}

const FALLBACK_NAMESPACES: Namespace[] = [
  "home",
  "shell",
  "editor",
  "settings",
  "viewers",
  "utils",
];
const PLURAL_OTHER = "_other";

type CatalogueTexts = Partial<Record<LanguageCode, Partial<Record<Namespace, string>>>>;

/** The catalogue files present, as text, by language and namespace. */
function catalogueTexts(): CatalogueTexts {
  const files = import.meta.glob<string>("./*/*.json", {
    eager: true,
    query: "?raw",
    import: "default",
  });
  const texts: CatalogueTexts = {};
  for (const [file, text] of Object.entries(files)) {
    const match = /^\.\/([^/]+)\/([^/]+)\.json$/.exec(file);
    if (!match) continue;
    const [, language, namespace] = match;
    if (!isLanguageCode(language) || !(NAMESPACES as readonly string[]).includes(namespace))
      continue;
    (texts[language] ??= {})[namespace as Namespace] = text;
  }
  return texts;
}

const texts = catalogueTexts();

/** The catalogue files present, by language and namespace. */
export function loadCatalogueFiles(): Partial<
  Record<LanguageCode, Partial<Record<Namespace, CatalogueTree>>>
> {
  const catalogues: Partial<Record<LanguageCode, Partial<Record<Namespace, CatalogueTree>>>> = {};
  for (const [language, namespaces] of Object.entries(texts) as [LanguageCode, object][]) {
    for (const [namespace, text] of Object.entries(namespaces) as [Namespace, string][]) {
      (catalogues[language] ??= {})[namespace] = JSON.parse(text) as CatalogueTree;
    }
  }
  return catalogues;
}

/** Hands i18next a language's catalogue when it first needs it; the reply is immediate. */
const catalogueBackend: BackendModule = {
  type: "backend",
  init() {},
  read(language, namespace, callback) {
    const text = isLanguageCode(language) ? texts[language]?.[namespace as Namespace] : undefined;
    if (text === undefined) {
      callback(null, {});
      return;
    }
    callback(null, withPluralFallbacks(JSON.parse(text) as CatalogueTree));
  },
};

// Every category a count can pick but "zero": a language never picks one it lacks, so copies
// for those are never read, and asking the engine for the language's own list would load its
// plural rules at start-up, dearer than the whole walk. "zero" stays out because the lookup tries
// it for a count of 0 in every language, where the language's own form must win; none of the
// interface languages has a zero form of its own.
const PLURAL_CATEGORIES: readonly Intl.LDMLPluralRule[] = ["one", "two", "few", "many", "other"];

/**
 * CLDR sometimes picks a category for which a catalogue has no text (Spanish "many" for a
 * million, for instance). Such a count takes the "_other" text of the same language rather
 * than falling through to another language or to the key path.
 */
export function withPluralFallbacks(tree: CatalogueTree): CatalogueTree {
  const out: CatalogueTree = {};
  for (const [key, value] of Object.entries(tree)) {
    out[key] = typeof value === "string" ? value : withPluralFallbacks(value);
  }
  for (const [key, value] of Object.entries(tree)) {
    if (typeof value !== "string" || !key.endsWith(PLURAL_OTHER)) continue;
    const base = key.slice(0, -PLURAL_OTHER.length);
    for (const category of PLURAL_CATEGORIES) {
      const form = `${base}_${category}`;
      if (!Object.prototype.hasOwnProperty.call(out, form)) out[form] = value;
    }
  }
  return out;
}

/** Catalogue trees as i18next resources, with the plural fallbacks added. */
export function buildResources(
  catalogues: Partial<Record<string, Partial<Record<string, CatalogueTree>>>>,
): Resource {
  const resources: Resource = {};
  for (const [language, namespaces] of Object.entries(catalogues)) {
    const bundle: ResourceLanguage = {};
    for (const [namespace, tree] of Object.entries(namespaces ?? {})) {
      if (tree) bundle[namespace] = withPluralFallbacks(tree);
    }
    resources[language] = bundle;
  }
  return resources;
}

function initialLanguage(): LanguageCode {
  if (typeof navigator === "undefined") return "en";
  return detectLanguage(navigator.languages ?? [], navigator.language ?? "");
}

/** The options of the localisation layer over the given resources. */
export function localisationOptions(resources: Resource, language: string): InitOptions {
  return {
    resources,
    lng: language,
    fallbackLng: FALLBACK_LANGUAGE,
    supportedLngs: [...LANGUAGE_CODES],
    load: "currentOnly",
    ns: [...NAMESPACES],
    defaultNS: "common",
    fallbackNS: FALLBACK_NAMESPACES,
    // Values are inserted as they are; the page never renders a catalogue text as markup.
    interpolation: { escapeValue: false },
    // A placeholder without a value stays as it is written.
    missingInterpolationHandler: (_text: string, match: RegExpExecArray) => match[0],
    returnNull: false,
    returnEmptyString: false,
    initAsync: false,
    react: { useSuspense: false },
  };
}

/** A separate instance with the same rules, for checking them on other catalogues. */
export function createLocalisation(
  catalogues: Partial<Record<string, Partial<Record<string, CatalogueTree>>>>,
  language: string,
): I18nInstance {
  const instance = i18next.createInstance();
  void instance.init(localisationOptions(buildResources(catalogues), language));
  return instance;
}

const { resources: _none, ...bootOptions } = localisationOptions({}, initialLanguage());
void i18next.use(catalogueBackend).use(initReactI18next).init(bootOptions);

export const i18n = i18next;

/** Looks up a text; see the module comment for the fallback order. */
export const t: typeof i18next.t = ((...args: Parameters<typeof i18next.t>) =>
  i18next.t(...args)) as typeof i18next.t;

/** Switches every text to the given language on the next render. */
export function setLocalisationLanguage(language: LanguageCode): void {
  if (i18next.language !== language) void i18next.changeLanguage(language);
}

export function currentLocalisationLanguage(): string {
  return i18next.language;
}
