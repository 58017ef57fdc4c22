// The fixed colours of method badges, type names and status codes, as utility classes.

const TYPE_COLOURS: Record<string, string> = {
  string: "text-[var(--data-string,#22863a)]",
  integer: "text-[var(--data-number,#005cc5)]",
  number: "text-[var(--data-number,#005cc5)]",
  boolean: "text-[var(--data-boolean,#d73a49)]",
  array: "text-[#8250df]",
};

/** The colour of a type name; null is grey only in schema trees. */
export function typeColourClass(type: string | undefined, inSchemaTree: boolean): string {
  if (type === "null" && inSchemaTree) return "text-[var(--data-null,#6a737d)]";
  return (
    (type !== undefined && Object.hasOwn(TYPE_COLOURS, type) && TYPE_COLOURS[type]) ||
    "text-[var(--theme-text-primary)]"
  );
}

export const METHOD_COLOURS: Record<string, string> = {
  get: "bg-[#49cc90] text-[#1b5e20]",
  post: "bg-[#61affe] text-[#0d47a1]",
  put: "bg-[#fca130] text-[#e65100]",
  delete: "bg-[#f93e3e] text-[#b71c1c]",
  patch: "bg-[#ab68ff] text-[#4a148c]",
  head: "bg-[#49cc90] text-[#1b5e20]",
  options: "bg-[#0d5aa7] text-[#e3f2fd]",
  trace: "bg-[#8c959f] text-[#ffffff]",
};

/** The badge's background and text colours; unknown methods look like GET. */
export function methodColourClass(method: string): string {
  return Object.hasOwn(METHOD_COLOURS, method) ? METHOD_COLOURS[method]! : METHOD_COLOURS.get!;
}

export function statusColourClass(code: string): string {
  switch (code[0]) {
    case "2":
      return "text-[var(--theme-success)]";
    case "3":
      return "text-[var(--theme-info)]";
    case "4":
      return "text-[var(--theme-warning)]";
    case "5":
      return "text-[var(--theme-error)]";
    default:
      return "text-[var(--theme-text-muted)]";
  }
}
