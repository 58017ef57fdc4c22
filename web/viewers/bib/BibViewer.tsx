import { Fragment, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { CommitInput } from "../shared/CommitField";
import { DualViewFrame } from "../shared/DualViewFrame";
import { useRefusableCommit } from "../shared/EditRefusedNotice";
import { useViewerSettings } from "../shared/useViewerSettings";
import type { ViewerProps } from "../types";
import { editBibField, readBibtex, shownBibValue, type LocatedBibEntry } from "./bibtex";

const shown = (entry: LocatedBibEntry, name: string) =>
  name in entry.fields ? shownBibValue(entry.fields[name], entry.sources[name]?.form) : undefined;

/** BibTeX entries as a table with one open detail row; an edit replaces only its value's text. */
export function BibViewer({
  content,
  fileName,
  previewOnly = false,
  onChange,
}: Pick<ViewerProps, "content" | "fileName" | "previewOnly" | "onChange">) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight } = useViewerSettings();
  const [view, setView] = useState<"table" | "raw">("table");
  const [open, setOpen] = useState<number | null>(null);
  const entries = useMemo(() => readBibtex(content), [content]);
  const { commit, notice } = useRefusableCommit(content, onChange);

  const table =
    entries.length === 0 ? (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.bib.noEntries")}
      </div>
    ) : (
      <div className="bib-table min-h-0 flex-1 overflow-auto">
        <table className="w-full border-collapse text-left" style={{ fontSize, lineHeight }}>
          <thead>
            <tr className="sticky top-0 bg-[var(--theme-bg-secondary)]">
              <th className="px-3 py-1">{t("viewers.bib.type")}</th>
              <th className="px-3 py-1">{t("viewers.bib.key")}</th>
              <th className="px-3 py-1">{t("viewers.bib.title")}</th>
              <th className="px-3 py-1">{t("viewers.bib.author")}</th>
              <th className="px-3 py-1">{t("viewers.bib.year")}</th>
            </tr>
          </thead>
          <tbody>
            {entries.map((entry, i) => (
              <Fragment key={i}>
                <tr
                  className="bib-entry cursor-pointer border-t border-[var(--theme-border-primary)] hover:bg-[var(--theme-bg-hover)]"
                  onClick={() => setOpen(open === i ? null : i)}
                >
                  <td className="px-3 py-1">
                    <span className="rounded bg-[var(--theme-bg-tertiary)] px-1.5 py-0.5 text-xs text-[var(--theme-accent-text)]">
                      {entry.type}
                    </span>
                  </td>
                  <td className="px-3 py-1 font-mono">{entry.key}</td>
                  <td className="px-3 py-1">{shown(entry, "title") ?? "-"}</td>
                  <td className="px-3 py-1">{shown(entry, "author") ?? "-"}</td>
                  <td className="px-3 py-1">{shown(entry, "year") ?? "-"}</td>
                </tr>
                {open === i && (
                  <tr className="bib-detail bg-[var(--theme-bg-secondary)]">
                    <td colSpan={5} className="px-6 py-2">
                      <table className="w-full">
                        <tbody>
                          {Object.entries(entry.fields).map(([name, value]) => (
                            <tr key={name}>
                              <td className="w-32 py-0.5 pr-3 align-top font-mono text-[var(--theme-text-muted)]">
                                {name}
                              </td>
                              <td className="py-0.5">
                                {onChange ? (
                                  <CommitInput
                                    value={value}
                                    onCommit={(text) =>
                                      commit(() => editBibField(content, entry.key, name, text))
                                    }
                                    aria-label={name}
                                    className="w-full rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1"
                                  />
                                ) : (
                                  shown(entry, name)
                                )}
                              </td>
                            </tr>
                          ))}
                        </tbody>
                      </table>
                    </td>
                  </tr>
                )}
              </Fragment>
            ))}
          </tbody>
        </table>
      </div>
    );

  return (
    <DualViewFrame
      className="bib-viewer"
      previewOnly={previewOnly}
      label="BibTeX"
      fileName={fileName}
      counts={t("viewers.bib.entries", { count: entries.length })}
      readViews={[{ value: "table", label: t("viewers.bib.tableView") }]}
      rawLabel={t("viewers.bib.rawView")}
      view={view}
      onView={setView}
      rawLanguage="plaintext"
      content={content}
    >
      {notice}
      {table}
    </DualViewFrame>
  );
}
