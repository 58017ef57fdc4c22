// The two content tests that correct the view type a file's name gives.

const JSON_OPENAPI = /"openapi"\s*:\s*"3\./;
const JSON_SWAGGER = /"swagger"\s*:\s*"2\.0"/;
const YAML_OPENAPI = /^openapi:\s*['"]?3\./;
const YAML_SWAGGER = /^swagger:\s*['"]?2\.0/;

/** Whether a JSON or YAML text declares an OpenAPI 3 or Swagger 2.0 description near its top. */
export function detectOpenApi(content: string, extension: string): boolean {
  const ext = extension.toLowerCase();
  if (content.length < 10) return false;
  if (ext === "json") {
    const head = content.slice(0, 500);
    return JSON_OPENAPI.test(head) || JSON_SWAGGER.test(head);
  }
  if (ext === "yaml" || ext === "yml") {
    return content
      .slice(0, 1000)
      .split(/\r?\n/)
      .slice(0, 10)
      .some((line) => {
        const trimmed = line.trim();
        return YAML_OPENAPI.test(trimmed) || YAML_SWAGGER.test(trimmed);
      });
  }
  return false;
}

export type TextKind = "json" | "code" | "yaml" | "ini" | "text";

const MARKUP_START = /^<[?!A-Za-z]/;
const INFO_TITLE = /^This is \S*\.info/;
const INFO_NODE = /^File:\s+\S*\.info,\s+Node:/;
const INDENTED_KEY = /^\s{2,}[A-Za-z0-9_-]+:\s+\S/;
const INDENTED_ITEM = /^\s+-\s+\S/;
const SECTION = /^\[\w[\w\s-]*\]/;
const TOP_LEVEL_KEY = /^\w[\w\s-]*\s*[=:]\s*\S/;

function parsesAsJson(text: string): boolean {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
}

/** What an `.info` file holds, judged by its text. */
export function sniffTextKind(content: string): TextKind {
  if (content.trim() === "") return "text";
  const head = content.trimStart().slice(0, 800);
  const lines = head.split(/\r?\n/);
  const firstLine = lines[0].trim();

  if ((head.startsWith("{") || head.startsWith("[")) && parsesAsJson(content)) return "json";
  if (MARKUP_START.test(head)) return "code";
  if (INFO_TITLE.test(firstLine) || INFO_NODE.test(head)) return "text";

  // Lines are tested as they stand: an indented "key: value" is no top-level key.
  const indented = lines
    .slice(0, 15)
    .filter((line) => INDENTED_KEY.test(line) || INDENTED_ITEM.test(line)).length;
  if (lines.some((line) => SECTION.test(line) || TOP_LEVEL_KEY.test(line))) {
    return indented > 3 ? "yaml" : "ini";
  }
  return indented >= 3 ? "yaml" : "text";
}
