import { editable, type FormatRecord, type LanguageEntry } from "../formats/formatRecord";

const loadCodeViewer = () => import("./CodeViewer").then((m) => m.CodeViewer);

/** The source view's languages, for the files no other format takes. */
const LANGUAGES: readonly LanguageEntry[] = [
  { language: "typescript", extensions: ["ts", "tsx"] },
  { language: "javascript", extensions: ["js", "jsx"] },
  { language: "rust", extensions: ["rs"] },
  { language: "go", extensions: ["go"] },
  { language: "python", extensions: ["py"] },
  { language: "java", extensions: ["java"] },
  { language: "csharp", extensions: ["cs"] },
  { language: "cpp", extensions: ["cpp"] },
  { language: "c", extensions: ["c"] },
  { language: "ruby", extensions: ["rb"] },
  { language: "kotlin", extensions: ["kt"] },
  { language: "swift", extensions: ["swift"] },
  { language: "php", extensions: ["php"] },
  { language: "css", extensions: ["css"] },
  { language: "scss", extensions: ["scss"] },
  { language: "less", extensions: ["less"] },
  { language: "xml", extensions: ["xml"], category: "config" },
  { language: "plaintext", extensions: ["ovpn", "hosts", "tf"], category: "config" },
  { language: "plaintext", extensions: ["lock", "gitignore", "sample", "example"] },
  { language: "sql", extensions: ["sql"], category: "data" },
  { language: "graphql", extensions: ["graphql"], category: "data" },
  { language: "bash", extensions: ["sh", "bash", "zsh"] },
  { language: "powershell", extensions: ["ps1"] },
  { language: "dockerfile", extensions: ["dockerfile"] },
  { language: "dns", extensions: ["zone", "bind"], category: "config" },
  // Known by their whole name (compared exactly): configuration.
  { language: "dockerfile", names: ["Dockerfile"], category: "config" },
  { language: "makefile", names: ["Makefile"], category: "config" },
  {
    language: "plaintext",
    names: [".gitignore", "Gemfile.lock", "yarn.lock"],
    category: "config",
  },
  { language: "ini", names: [".env"], category: "config" },
  { language: "toml", names: ["cargo.lock"], category: "config" },
  { language: "json", names: ["package-lock.json"], category: "config" },
];

/** The source view, with highlighting: found by language, after every other format. */
export const codeFormat = {
  viewType: "code",
  extensions: [],
  languages: LANGUAGES,
  category: "code",
  ...editable,
  preview: null,
  viewer: { props: "code", load: loadCodeViewer },
} as const satisfies FormatRecord;

/** GNU Info files, shown as source (their text may turn out to be another kind: see viewType.ts). */
export const infoFormat = {
  viewType: "info",
  extensions: ["info"],
  category: "text",
  // With the plain-text languages in the filter dialog.
  filterGroup: "code",
  language: "plaintext",
  ...editable,
  preview: null,
  viewer: { props: "code", load: loadCodeViewer },
} as const satisfies FormatRecord;
