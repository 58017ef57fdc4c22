import type { ApiContent } from "./apiDescription";
import { generateExample } from "./examples";
import { isObject } from "./resolveRefs";

export type ExampleLabel =
  { kind: "named"; text: string } | { kind: "example" } | { kind: "generated" };

export interface ExampleEntry {
  label: ExampleLabel;
  summary?: string;
  value: unknown;
}

/**
 * The examples of each media type: its named examples, else its example, else one generated from
 * its schema; with none at all, one generated from `fallbackSchema`.
 */
export function collectExamples(content: ApiContent, fallbackSchema?: unknown): ExampleEntry[] {
  const entries: ExampleEntry[] = [];
  for (const media of Object.values(content)) {
    const named = Object.entries(media.examples ?? {});
    if (named.length > 0) {
      for (const [key, example] of named) {
        const record = isObject(example) && !Array.isArray(example) ? example : {};
        const summary = record.summary === undefined ? undefined : String(record.summary);
        entries.push({
          label: { kind: "named", text: summary ?? key },
          summary,
          value: record.value,
        });
      }
    } else if (media.example !== undefined) {
      entries.push({ label: { kind: "example" }, value: media.example });
    } else {
      const value = generateExample(media.schema);
      if (value !== undefined) entries.push({ label: { kind: "generated" }, value });
    }
  }
  if (entries.length === 0) {
    const value = generateExample(fallbackSchema);
    if (value !== undefined) entries.push({ label: { kind: "generated" }, value });
  }
  return entries;
}

/** A text as itself, anything else as JSON indented by two spaces. */
export function exampleText(value: unknown): string {
  if (typeof value === "string") return value;
  return JSON.stringify(value, null, 2) ?? String(value);
}
