import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { highlightCode } from "../code/highlight";
import { MarkdownViewer } from "../markdown/MarkdownViewer";
import { cellKind, executionCount, joinText, type NotebookValue } from "./notebook";
import { CellOutput } from "./CellOutput";

function CellHeader({ children }: { children: string }) {
  return (
    <div className="notebook-cell-header border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-3 py-1 text-xs text-[var(--theme-text-muted)]">
      {children}
    </div>
  );
}

function CodeSource({ source, language }: { source: string; language: string }) {
  // The highlighter detects the language itself only when it has no grammar for the notebook's.
  const { html } = useMemo(() => highlightCode(source, language), [source, language]);
  return (
    <pre className="notebook-code hljs m-0 overflow-x-auto px-4 py-3 font-mono text-sm">
      {html === null ? <code>{source}</code> : <code dangerouslySetInnerHTML={{ __html: html }} />}
    </pre>
  );
}

export function NotebookCell({
  cell,
  language,
  fontFamilyMono,
}: {
  cell: NotebookValue;
  language: string;
  fontFamilyMono: string;
}) {
  const { t } = useTranslation("viewers");
  const source = joinText(cell.source);
  const kind = cellKind(cell);
  if (kind === "markdown") {
    return (
      <div className="notebook-cell notebook-markdown-cell overflow-hidden rounded-md border border-[var(--theme-border-primary)]">
        <CellHeader>{t("viewers.notebook.markdownCell")}</CellHeader>
        {/* A cell is a fragment, not a page: its first heading needs no page-top margin. */}
        <div className="themed-content px-4 py-3 [&_.markdown-preview>:first-child]:!mt-0 [&_.markdown-preview>:last-child]:!mb-0">
          <MarkdownViewer content={source} />
        </div>
      </div>
    );
  }
  if (kind === "raw") {
    return (
      <div className="notebook-cell notebook-raw-cell overflow-hidden rounded-md border border-[var(--theme-border-primary)]">
        <CellHeader>{t("viewers.notebook.rawCell")}</CellHeader>
        <pre
          className="m-0 whitespace-pre-wrap break-words px-4 py-3 text-sm"
          style={{ fontFamily: fontFamilyMono }}
        >
          {source}
        </pre>
      </div>
    );
  }
  const count = executionCount(cell);
  const word = t("viewers.notebook.executionCount");
  const outputs = Array.isArray(cell.outputs) ? (cell.outputs as NotebookValue[]) : [];
  return (
    <div className="notebook-cell notebook-code-cell overflow-hidden rounded-md border border-[var(--theme-border-primary)]">
      <CellHeader>{`[${count === null ? word : `${word} ${count}`}] ${t("viewers.notebook.codeCell")}`}</CellHeader>
      <CodeSource source={source} language={language} />
      {outputs.length > 0 && (
        <div className="notebook-outputs flex flex-col gap-2 border-t border-[var(--theme-border-primary)] px-4 py-3">
          {outputs.map((output, index) => (
            <CellOutput key={index} output={output ?? {}} index={index} />
          ))}
        </div>
      )}
    </div>
  );
}
