import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { CollapsibleSection, toggled } from "../sections/CollapsibleSection";
import { useViewerSettings } from "../shared/useViewerSettings";
import type { ViewerProps } from "../types";
import { parsePatch, type PatchLine } from "./patch";
import { DualViewFrame } from "../shared/DualViewFrame";

const ADD = "text-[var(--patch-add,#22863a)]";
const DEL = "text-[var(--patch-del,#cb2431)]";
const LINE_TINT = {
  add: `bg-[rgba(40,167,69,0.12)] ${ADD}`,
  del: `bg-[rgba(203,36,49,0.1)] ${DEL}`,
  context: "",
} as const;

const MARKER = { add: "+", del: "-", context: " ", header: "" } as const;

function LineRow({ line }: { line: PatchLine }) {
  if (line.type === "header") {
    return (
      <tr className="patch-hunk-header bg-[rgba(3,102,214,0.08)]">
        <td colSpan={3} className="px-3 py-0.5 text-xs text-[var(--theme-text-muted)]">
          {line.content}
        </td>
      </tr>
    );
  }
  return (
    <tr className={`patch-line patch-${line.type} ${LINE_TINT[line.type]}`}>
      <td className="w-12 select-none px-2 text-right text-[var(--theme-text-muted)]">
        {line.oldLine ?? ""}
      </td>
      <td className="w-12 select-none px-2 text-right text-[var(--theme-text-muted)]">
        {line.newLine ?? ""}
      </td>
      <td className="whitespace-pre px-2">
        {MARKER[line.type]}
        {line.content}
      </td>
    </tr>
  );
}

/** A patch as files of hunks with their line numbers; never edits. */
export function PatchViewer({
  content,
  fileName,
  previewOnly = false,
}: Pick<ViewerProps, "content" | "fileName" | "previewOnly">) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"structured" | "raw">("structured");
  const [collapsed, setCollapsed] = useState<Set<number>>(new Set());
  const files = useMemo(() => parsePatch(content), [content]);
  const additions = files.reduce((sum, f) => sum + f.additions, 0);
  const deletions = files.reduce((sum, f) => sum + f.deletions, 0);

  const structured =
    files.length === 0 ? (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.patch.noHunks")}
      </div>
    ) : (
      <div className="patch-files min-h-0 flex-1 overflow-auto p-4">
        {files.map((file, position) => (
          <CollapsibleSection
            key={position}
            title={file.newName || file.oldName || `File ${position + 1}`}
            aside={
              <>
                <span className={ADD}>+{file.additions}</span>{" "}
                <span className={DEL}>-{file.deletions}</span>
              </>
            }
            collapsed={collapsed.has(position)}
            onToggle={() => setCollapsed((c) => toggled(c, position))}
          >
            <div className="overflow-x-auto">
              <table
                className="w-full border-collapse"
                style={{ fontFamily: fontFamilyMono, fontSize, lineHeight }}
              >
                <tbody>
                  {file.hunks.flatMap((hunk, h) =>
                    hunk.lines.map((line, i) => <LineRow key={`${h}:${i}`} line={line} />),
                  )}
                </tbody>
              </table>
            </div>
          </CollapsibleSection>
        ))}
      </div>
    );

  return (
    <DualViewFrame
      className="patch-viewer"
      previewOnly={previewOnly}
      label="DIFF"
      fileName={fileName}
      counts={
        <>
          <span className={ADD}>
            +{additions} {t("viewers.patch.additions")}
          </span>{" "}
          <span className={DEL}>
            -{deletions} {t("viewers.patch.deletions")}
          </span>
        </>
      }
      readViews={[{ value: "structured", label: t("viewers.patch.structuredView") }]}
      rawLabel={t("viewers.patch.rawView")}
      view={view}
      onView={setView}
      rawLanguage="diff"
      content={content}
    >
      {structured}
    </DualViewFrame>
  );
}
