// The fixed colours of method badges, type names and status codes.

const TYPE_COLOURS: Record<string, string> = {
  string: "var(--data-string, #22863a)",
  integer: "var(--data-number, #005cc5)",
  number: "var(--data-number, #005cc5)",
  boolean: "var(--data-boolean, #d73a49)",
  array: "#8250df",
};

/** The colour of a type name; null is grey only in schema trees. */
export function typeColour(type: string | undefined, inSchemaTree: boolean): string {
  if (type === "null" && inSchemaTree) return "var(--data-null, #6a737d)";
  return (
    (type !== undefined && Object.hasOwn(TYPE_COLOURS, type) && TYPE_COLOURS[type]) ||
    "var(--theme-text-primary)"
  );
}

export const METHOD_COLOURS: Record<string, { background: string; text: string }> = {
  get: { background: "#49cc90", text: "#1b5e20" },
  post: { background: "#61affe", text: "#0d47a1" },
  put: { background: "#fca130", text: "#e65100" },
  delete: { background: "#f93e3e", text: "#b71c1c" },
  patch: { background: "#ab68ff", text: "#4a148c" },
  head: { background: "#49cc90", text: "#1b5e20" },
  options: { background: "#0d5aa7", text: "#e3f2fd" },
  trace: { background: "#8c959f", text: "#ffffff" },
};

export function methodColours(method: string): { background: string; text: string } {
  return Object.hasOwn(METHOD_COLOURS, method) ? METHOD_COLOURS[method]! : METHOD_COLOURS.get!;
}

export function statusColour(code: string): string {
  switch (code[0]) {
    case "2":
      return "var(--theme-success)";
    case "3":
      return "var(--theme-info)";
    case "4":
      return "var(--theme-warning)";
    case "5":
      return "var(--theme-error)";
    default:
      return "var(--theme-text-muted)";
  }
}
