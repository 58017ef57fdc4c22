import hljs from "highlight.js/lib/core";
import jsonGrammar from "highlight.js/lib/languages/json";
import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import type { ApiMediaType } from "./apiDescription";
import { collectExamples, exampleText, type ExampleLabel } from "./exampleList";
import { HeaderButton } from "../shared/ViewerHeader";

if (!hljs.getLanguage("json")) hljs.registerLanguage("json", jsonGrammar);

function highlightJson(text: string): string | null {
  try {
    return hljs.highlight(text, { language: "json" }).value;
  } catch {
    return null;
  }
}

function ExampleValue({ value }: { value: unknown }) {
  const text = useMemo(() => exampleText(value), [value]);
  const html = useMemo(
    () => (typeof value === "string" ? null : highlightJson(text)),
    [value, text],
  );
  return (
    <pre className="openapi-example hljs overflow-auto rounded bg-[var(--theme-bg-secondary)] p-3 font-mono text-xs">
      {html === null ? <code>{text}</code> : <code dangerouslySetInnerHTML={{ __html: html }} />}
    </pre>
  );
}

/** The examples of one media type, with buttons to choose one when there are several. */
export function ExamplesPanel({ type, media }: { type: string; media: ApiMediaType }) {
  const { t } = useTranslation("viewers");
  // Kept per media type, so a generated example is made and highlighted once.
  const entries = useMemo(() => collectExamples({ [type]: media }, media.schema), [type, media]);
  const [chosen, setChosen] = useState(0);
  if (entries.length === 0) return null;
  const index = Math.min(chosen, entries.length - 1);
  const labelText = (label: ExampleLabel) =>
    label.kind === "named"
      ? label.text
      : t(
          label.kind === "example" ? "viewers.openapi.example" : "viewers.openapi.generatedExample",
        );
  const entry = entries[index]!;
  return (
    <div className="openapi-examples mt-2">
      {entries.length > 1 ? (
        <div className="mb-1 flex flex-wrap gap-1">
          {entries.map((e, i) => (
            <HeaderButton
              key={i}
              active={i === index}
              aria-pressed={i === index}
              onClick={() => setChosen(i)}
            >
              {labelText(e.label)}
            </HeaderButton>
          ))}
        </div>
      ) : (
        <div className="mb-1 text-xs text-[var(--theme-text-muted)]">
          {entry.summary ?? labelText(entry.label)}
        </div>
      )}
      <ExampleValue value={entry.value} />
    </div>
  );
}
