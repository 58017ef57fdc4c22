import * as registry from "./fileTypeRegistry";
import { i18n } from "@/locales/i18n";
import {
  getCategoryLabel,
  getExtensionCategory,
  getFileCategory,
  getFileViewType,
  getLanguage,
  isBinaryViewFile,
  isEnvFile,
  isIgnoreFile,
  isImageFile,
  isSimpleProject,
  SIMPLE_PROJECT_EXTENSIONS,
  type ViewType,
} from "./fileTypeRegistry";

// name, extension as a caller passes it, view type, category, language
const cases: [string, string | null, ViewType, string, string][] = [
  ["README.MD", "MD", "markdown", "markdown", "markdown"],
  ["DOCKERFILE", null, "text", "text", "plaintext"],
  ["Dockerfile", null, "code", "config", "dockerfile"],
  ["Makefile", null, "code", "config", "makefile"],
  [".env", null, "ini", "config", "ini"],
  [".env", "env", "ini", "config", "ini"],
  [".env.production", "production", "ini", "config", "ini"],
  ["env.sh", "sh", "ini", "config", "bash"],
  [".env.json", "json", "json", "config", "json"],
  ["app.ignore", "ignore", "ignore", "config", "plaintext"],
  [".gitignore", null, "ignore", "config", "plaintext"],
  [".gitignore", "gitignore", "ignore", "config", "plaintext"],
  ["robots.txt", "txt", "ignore", "config", "plaintext"],
  ["notes.txt", "txt", "text", "text", "plaintext"],
  ["data.tab", "tab", "tsv", "data", "plaintext"],
  ["deploy.tf", "tf", "code", "config", "plaintext"],
  ["Cargo.lock", "lock", "code", "code", "plaintext"],
  ["cargo.lock", "lock", "code", "config", "plaintext"],
  ["cargo.lock", null, "code", "config", "toml"],
  ["refs.bib", "bib", "bib", "code", "plaintext"],
  ["LICENSE", null, "text", "text", "plaintext"],
  ["logo.svg", "svg", "svg", "image", "plaintext"],
  ["photo.JPG", "JPG", "image", "image", "plaintext"],
  ["book.epub", "epub", "epub", "data", "plaintext"],
  ["nb.ipynb", "ipynb", "notebook", "data", "plaintext"],
  ["run.log", "log", "log", "text", "plaintext"],
  ["readme.nfo", "nfo", "nfo", "text", "plaintext"],
  ["app.properties", "properties", "properties", "code", "ini"],
  ["schema.sql", "sql", "code", "data", "sql"],
  ["main.tsx", "tsx", "code", "code", "typescript"],
  ["changes.diff", "diff", "patch", "code", "diff"],
  ["movie.srt", "srt", "subtitle", "code", "plaintext"],
  ["package-lock.json", "json", "json", "config", "json"],
];

describe("file-type registry", () => {
  it("exports exactly its eleven names", () => {
    expect(Object.keys(registry).sort()).toEqual(
      [
        "getFileViewType",
        "getLanguage",
        "getFileCategory",
        "getExtensionCategory",
        "getCategoryLabel",
        "isImageFile",
        "isBinaryViewFile",
        "isEnvFile",
        "isIgnoreFile",
        "isSimpleProject",
        "SIMPLE_PROJECT_EXTENSIONS",
      ].sort(),
    );
  });

  it.each(cases)("%s (%s) is %s, category %s, language %s", (name, ext, view, category, lang) => {
    expect(getFileViewType(name, ext)).toBe(view);
    expect(getFileCategory(name, ext)).toBe(category);
    expect(getLanguage(name, ext)).toBe(lang);
  });

  it.each([
    ["txt", "markdown"],
    ["info", "code"],
    ["nfo", "code"],
    ["log", "text"],
    ["SVG", "image"],
    ["pdf", "data"],
    ["tf", "config"],
    ["py", "code"],
    ["xyz", "text"],
  ])("groups the extension %s under %s in the filter dialog", (ext, category) => {
    expect(getExtensionCategory(ext)).toBe(category);
  });

  it("answers the yes/no questions", () => {
    expect(["png", "WEBP", "ico"].every(isImageFile)).toBe(true);
    expect(isImageFile("svg")).toBe(false);
    expect(SIMPLE_PROJECT_EXTENSIONS.has("svg")).toBe(true);
    expect(SIMPLE_PROJECT_EXTENSIONS.size).toBe(16);
    expect([isBinaryViewFile("pdf"), isBinaryViewFile("EPUB"), isBinaryViewFile("png")]).toEqual([
      true,
      true,
      false,
    ]);
    expect(isSimpleProject([])).toBe(true);
    expect(isSimpleProject(["MD", "png"])).toBe(true);
    expect(isSimpleProject(["md", "txt", "json"])).toBe(false);
    expect(["_env", "env", "_env.local", "env.x"].every(isEnvFile)).toBe(true);
    expect(isEnvFile("my.env")).toBe(false);
    expect(["llms.txt", ".ai-rules", "x.ignore"].every(isIgnoreFile)).toBe(true);
    expect(isIgnoreFile(".GITIGNORE")).toBe(false);
  });

  it("labels categories in the current language", async () => {
    await i18n.changeLanguage("en");
    expect(getCategoryLabel("config")).toBe("Configuration");
    await i18n.changeLanguage("es");
    expect(getCategoryLabel("image")).toBe("Imágenes");
  });
});
