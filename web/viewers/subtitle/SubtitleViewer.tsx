import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { useViewerSettings } from "../shared/useViewerSettings";
import type { ViewerProps } from "../types";
import {
  editSubtitleCue,
  isEditableSubtitle,
  parseSubtitles,
  subtitleExtension,
  type CueField,
} from "./subtitles";
import { DualViewFrame } from "../shared/DualViewFrame";

const fieldClass =
  "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1";

/** Cues as a table. Only SRT and WebVTT are edited; other formats would be corrupted by their writers. */
export function SubtitleViewer({
  content,
  fileName,
  previewOnly = false,
  onChange,
}: Pick<ViewerProps, "content" | "fileName" | "previewOnly" | "onChange">) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"table" | "raw">("table");
  const cues = useMemo(() => parseSubtitles(content, fileName), [content, fileName]);
  const editable = onChange !== undefined && isEditableSubtitle(fileName);
  const label = subtitleExtension(fileName).toUpperCase() || "SUB";

  const commit = (position: number, field: CueField, text: string) => {
    const next = editSubtitleCue(content, fileName, position, field, text);
    if (next !== null) onChange?.(next);
  };

  const time = (position: number, field: "start" | "end", value: string) =>
    editable ? (
      <CommitInput
        value={value}
        onCommit={(text) => commit(position, field, text)}
        autoSize
        aria-label={`${field} ${position + 1}`}
        className={fieldClass + " font-mono text-[var(--theme-accent-text)]"}
      />
    ) : (
      value
    );

  const table =
    cues.length === 0 ? (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.subtitle.noCues")}
      </div>
    ) : (
      <div className="subtitle-table min-h-0 flex-1 overflow-auto">
        <table className="w-full border-collapse text-left" style={{ fontSize, lineHeight }}>
          <thead>
            <tr className="sticky top-0 bg-[var(--theme-bg-secondary)]">
              <th className="px-3 py-1 text-right">#</th>
              <th className="px-3 py-1">{t("viewers.subtitle.start")}</th>
              <th className="px-3 py-1">{t("viewers.subtitle.end")}</th>
              <th className="px-3 py-1">{t("viewers.subtitle.text")}</th>
            </tr>
          </thead>
          <tbody>
            {cues.map((cue, position) => (
              <tr
                key={position}
                className="border-t border-[var(--theme-border-primary)] align-top"
              >
                <td className="px-3 py-1 text-right text-[var(--theme-text-muted)]">{cue.index}</td>
                <td
                  className="whitespace-nowrap px-3 py-1 text-[var(--theme-accent-text)]"
                  style={{ fontFamily: fontFamilyMono }}
                >
                  {time(position, "start", cue.start)}
                </td>
                <td
                  className="whitespace-nowrap px-3 py-1 text-[var(--theme-accent-text)]"
                  style={{ fontFamily: fontFamilyMono }}
                >
                  {time(position, "end", cue.end)}
                </td>
                <td className="w-full whitespace-pre-wrap px-3 py-1">
                  {editable ? (
                    <CommitTextArea
                      value={cue.text}
                      onCommit={(text) => commit(position, "text", text)}
                      rows={Math.max(1, cue.text.split("\n").length)}
                      aria-label={`text ${position + 1}`}
                      className={fieldClass + " w-full resize-y"}
                    />
                  ) : (
                    cue.text
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );

  return (
    <DualViewFrame
      className="subtitle-viewer"
      previewOnly={previewOnly}
      label={label}
      fileName={fileName}
      counts={t("viewers.subtitle.cueCount", { count: cues.length })}
      readViews={[{ value: "table", label: t("viewers.subtitle.tableView") }]}
      rawLabel={t("viewers.subtitle.rawView")}
      view={view}
      onView={setView}
      rawLanguage="plaintext"
      content={content}
    >
      {table}
    </DualViewFrame>
  );
}
