import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ViewerHeader } from "../shared/ViewerHeader";
import { useViewerSettings } from "../shared/useViewerSettings";
import { kernelLabel, notebookCells, notebookLanguage, parseNotebook } from "./notebook";
import { NotebookCell } from "./NotebookCell";

export interface NotebookViewerProps {
  content: string;
  fileName: string;
}

/**
 * A notebook shown read-only, cell by cell. A notebook without a list of cells throws while
 * rendering, so the viewer's error boundary shows it; there is no boundary per cell.
 */
export function NotebookViewer({ content, fileName }: NotebookViewerProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, fontFamilyDocument, fontFamilyMono } = useViewerSettings();
  const parsed = useMemo(() => parseNotebook(content), [content]);

  if (!parsed.ok) {
    return (
      <div className="notebook-viewer flex h-full flex-col items-center justify-center gap-2 p-6 text-center">
        <div className="text-[var(--theme-error)]">Failed to parse notebook</div>
        {parsed.message !== null && (
          <div className="text-sm text-[var(--theme-text-muted)]">{parsed.message}</div>
        )}
      </div>
    );
  }

  const notebook = parsed.notebook;
  const cells = notebookCells(notebook);
  const language = notebookLanguage(notebook);
  return (
    <div
      className="notebook-viewer flex h-full min-h-0 flex-col"
      style={{ fontSize: `${fontSize}px`, fontFamily: fontFamilyDocument }}
    >
      <div className="sticky top-0 z-10">
        <ViewerHeader label="NOTEBOOK" fileName={fileName}>
          <span className="notebook-kernel text-[var(--theme-text-muted)]">
            {kernelLabel(notebook)} · {t("viewers.notebook.cells", { count: cells.length })}
          </span>
        </ViewerHeader>
      </div>
      <div className="min-h-0 flex-1 overflow-auto">
        <div className="mx-auto flex max-w-[56rem] flex-col gap-2 p-4">
          {cells.map((cell, index) => (
            <NotebookCell
              key={index}
              cell={cell}
              language={language}
              fontFamilyMono={fontFamilyMono}
            />
          ))}
        </div>
      </div>
    </div>
  );
}
