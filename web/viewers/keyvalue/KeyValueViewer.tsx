import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { TFunction } from "i18next";
import { CollapsibleSection, toggled } from "../sections/CollapsibleSection";
import { CommitInput } from "../shared/CommitField";
import { DualViewFrame } from "../shared/DualViewFrame";
import { MaskToggle } from "../shared/MaskToggle";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton, HeaderDivider } from "../shared/ViewerHeader";
import { MaskedValue } from "../structured/MaskedValue";
import { isSensitiveEntry } from "../structured/sensitive";
import type { ViewerProps } from "../types";

/** One key = value line of a file. */
export interface KeyValueRow {
  /** Unique within its section. */
  id: number;
  key: string;
  value: string;
  /** Shown muted before the rest of the key when the key is read, not edited. */
  prefix?: string;
  /** The tooltip of the key. */
  title?: string;
  /** The fields' accessible names: this for the value, with " key" after it for the key. */
  label: string;
  /** The file's text with this row's key or value replaced; null when nothing changes. */
  rewrite: (content: string, field: "key" | "value", text: string) => string | null;
}

export interface KeyValueSection {
  /** What its collapsed state is kept by. */
  id: string;
  title: string;
  /** Shown as a bare table, without a header to fold it by. */
  plain: boolean;
  rows: KeyValueRow[];
}

/** What a file reads as: its sections, how wide its key column is and what the header says. */
export interface KeyValueReading {
  sections: KeyValueSection[];
  /** The key column's width in characters. */
  keyChars: number;
  label: string;
  separator?: string;
  counts?: string;
}

export interface KeyValueFormat {
  /** The viewer's class ("ini" gives "ini-viewer"), and the class of its list of sections. */
  name: string;
  sectionsClass: string;
  read: (content: string, fileName: string, t: TFunction<"viewers">) => KeyValueReading;
  /** A value as read, not edited. */
  showValue: (value: string) => ReactNode;
  /** Classes the value field adds to the fields' own. */
  valueFieldClass?: string;
}

const fieldClass =
  "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 font-mono";

/** Sections of key = value tables that fold, mask secrets and edit one text at a time. */
export function KeyValueViewer({
  format,
  content,
  fileName,
  previewOnly = false,
  onChange,
  onToolbarControls,
}: ViewerProps & { format: KeyValueFormat }) {
  const { t } = useTranslation("viewers");
  const { maskSecretsDefault, fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"structured" | "raw">("structured");
  const [collapsed, setCollapsed] = useState<Set<string>>(new Set());
  const [masked, setMasked] = useState(maskSecretsDefault);
  const reading = useMemo(() => format.read(content, fileName, t), [format, content, fileName, t]);
  const { sections } = reading;

  const expandAll = () => setCollapsed(new Set());
  const collapseAll = () => setCollapsed(new Set(sections.map((section) => section.id)));
  const controls = (thin: boolean) => (
    <>
      <HeaderButton onClick={expandAll}>{t("viewers.json.expandAll")}</HeaderButton>
      <HeaderButton onClick={collapseAll}>{t("viewers.json.collapseAll")}</HeaderButton>
      <HeaderDivider thin={thin} />
      <MaskToggle masked={masked} onChange={setMasked} />
    </>
  );
  useToolbarControls(onToolbarControls, previewOnly, () => controls(true), [masked, sections, t]);

  const commit = (row: KeyValueRow, field: "key" | "value", text: string) => {
    const next = row.rewrite(content, field, text);
    if (next !== null) onChange?.(next);
  };

  const shownKey = (row: KeyValueRow) =>
    row.prefix === undefined ? (
      <span className="font-medium">{row.key}</span>
    ) : (
      <>
        <span className="text-xs text-[var(--theme-text-muted)]">{row.prefix}.</span>
        <span className="font-medium">{row.key.slice(row.prefix.length + 1)}</span>
      </>
    );

  const table = (section: KeyValueSection) => (
    <table
      className="w-full table-fixed border-collapse"
      style={{ fontFamily: fontFamilyMono, fontSize, lineHeight }}
    >
      <colgroup>
        <col style={{ width: `calc(${reading.keyChars}ch + 1.5rem)` }} />
        <col className="w-[2.5ch]" />
        <col />
      </colgroup>
      <tbody>
        {section.rows.map((row) => (
          <tr
            key={row.id}
            className="border-t border-[var(--theme-border-primary)] first:border-t-0"
          >
            <td className="px-3 py-0.5 align-top" title={row.title}>
              {onChange ? (
                <CommitInput
                  value={row.key}
                  onCommit={(text) => commit(row, "key", text)}
                  autoSize
                  minChars={3}
                  aria-label={`${row.label} key`}
                  className={fieldClass}
                />
              ) : (
                shownKey(row)
              )}
            </td>
            <td className="w-4 px-1 py-0.5 align-top text-[var(--theme-text-muted)]">=</td>
            <td className="px-3 py-0.5 align-top break-all">
              {onChange ? (
                <CommitInput
                  value={row.value}
                  onCommit={(text) => commit(row, "value", text)}
                  autoSize
                  minChars={4}
                  aria-label={row.label}
                  className={
                    format.valueFieldClass ? `${fieldClass} ${format.valueFieldClass}` : fieldClass
                  }
                />
              ) : (
                <MaskedValue
                  isMasked={masked && isSensitiveEntry(row.key, row.value)}
                  rawValue={row.value}
                >
                  {format.showValue(row.value)}
                </MaskedValue>
              )}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );

  return (
    <DualViewFrame
      className={`${format.name}-viewer`}
      previewOnly={previewOnly}
      label={reading.label}
      fileName={fileName}
      separator={reading.separator}
      counts={reading.counts}
      readViews={[{ value: "structured", label: t("viewers.ini.structuredView") }]}
      rawLabel={t("viewers.ini.rawView")}
      view={view}
      onView={setView}
      controls={controls(false)}
      rawLanguage="ini"
      content={content}
    >
      <div className={`${format.sectionsClass} min-h-0 flex-1 overflow-auto p-4`}>
        {sections.map((section) =>
          section.plain ? (
            <div
              key={section.id}
              className="mb-3 rounded border border-[var(--theme-border-primary)]"
            >
              {table(section)}
            </div>
          ) : (
            <CollapsibleSection
              key={section.id}
              title={section.title}
              aside={t("viewers.json.keys", { count: section.rows.length })}
              collapsed={collapsed.has(section.id)}
              onToggle={() => setCollapsed((c) => toggled(c, section.id))}
            >
              {table(section)}
            </CollapsibleSection>
          ),
        )}
      </div>
    </DualViewFrame>
  );
}
