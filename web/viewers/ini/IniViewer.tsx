import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { isEnvFile } from "../../shell/fileTypeRegistry";
import { CollapsibleSection, toggled } from "../sections/CollapsibleSection";
import { CommitInput } from "../shared/CommitField";
import { MaskToggle } from "../shared/MaskToggle";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton, HeaderDivider } from "../shared/ViewerHeader";
import { MaskedValue } from "../structured/MaskedValue";
import { isSensitiveEntry } from "../structured/sensitive";
import type { ViewerProps } from "../types";
import { editIniEntry, parseIni, type IniSection } from "./ini";
import { DualViewFrame } from "../shared/DualViewFrame";

const VALUE_COLOR = "text-[var(--data-string,#22863a)]";
const fieldClass =
  "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 font-mono";

// Named sections by name, nameless ones by position.
const sectionKey = (section: IniSection, index: number) =>
  section.name !== "" ? `name:${section.name}` : `at:${index}`;

export function IniViewer({
  content,
  fileName,
  previewOnly = false,
  onChange,
  onToolbarControls,
}: ViewerProps) {
  const { t } = useTranslation("viewers");
  const { maskSecretsDefault, fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"structured" | "raw">("structured");
  const [collapsed, setCollapsed] = useState<Set<string>>(new Set());
  const [masked, setMasked] = useState(maskSecretsDefault);
  const sections = useMemo(() => parseIni(content), [content]);
  const env = isEnvFile(fileName);

  const keyWidth = useMemo(() => {
    const longest = Math.max(0, ...sections.flatMap((s) => s.entries.map((e) => e.key.length)));
    return Math.min(40, Math.max(10, longest + 2));
  }, [sections]);

  const expandAll = () => setCollapsed(new Set());
  const collapseAll = () => setCollapsed(new Set(sections.map(sectionKey)));
  const controls = (thin: boolean) => (
    <>
      <HeaderButton onClick={expandAll}>{t("viewers.json.expandAll")}</HeaderButton>
      <HeaderButton onClick={collapseAll}>{t("viewers.json.collapseAll")}</HeaderButton>
      <HeaderDivider thin={thin} />
      <MaskToggle masked={masked} onChange={setMasked} />
    </>
  );
  useToolbarControls(onToolbarControls, previewOnly, () => controls(true), [masked, sections, t]);

  const commit = (section: number, entry: number, field: "key" | "value", text: string) => {
    const next = editIniEntry(content, section, entry, field, text);
    if (next !== null) onChange?.(next);
  };

  const table = (section: IniSection, sectionIndex: number) => (
    <table
      className="w-full table-fixed border-collapse"
      style={{ fontFamily: fontFamilyMono, fontSize, lineHeight }}
    >
      <colgroup>
        <col style={{ width: `calc(${keyWidth}ch + 1.5rem)` }} />
        <col className="w-[2.5ch]" />
        <col />
      </colgroup>
      <tbody>
        {section.entries.map((entry, entryIndex) => (
          <tr
            key={entryIndex}
            className="border-t border-[var(--theme-border-primary)] first:border-t-0"
          >
            <td className="px-3 py-0.5 align-top">
              {onChange ? (
                <CommitInput
                  value={entry.key}
                  onCommit={(text) => commit(sectionIndex, entryIndex, "key", text)}
                  autoSize
                  minChars={3}
                  aria-label={`${section.name}.${entry.key} key`}
                  className={fieldClass}
                />
              ) : (
                <span className="font-medium">{entry.key}</span>
              )}
            </td>
            <td className="w-4 px-1 py-0.5 align-top text-[var(--theme-text-muted)]">=</td>
            <td className="px-3 py-0.5 align-top break-all">
              {onChange ? (
                <CommitInput
                  value={entry.value}
                  onCommit={(text) => commit(sectionIndex, entryIndex, "value", text)}
                  autoSize
                  minChars={4}
                  aria-label={`${section.name}.${entry.key}`}
                  className={`${fieldClass} ${VALUE_COLOR}`}
                />
              ) : (
                <MaskedValue
                  isMasked={masked && isSensitiveEntry(entry.key, entry.value)}
                  rawValue={entry.value}
                >
                  <span className={VALUE_COLOR}>{entry.value}</span>
                </MaskedValue>
              )}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );

  const structured = (
    <div className="ini-sections min-h-0 flex-1 overflow-auto p-4">
      {sections.map((section, index) => {
        if (env && section.name === "") {
          return (
            <div
              key={`at:${index}`}
              className="mb-3 rounded border border-[var(--theme-border-primary)]"
            >
              {table(section, index)}
            </div>
          );
        }
        const key = sectionKey(section, index);
        return (
          <CollapsibleSection
            key={key}
            title={`[${section.name !== "" ? section.name : t("viewers.ini.globalSection")}]`}
            aside={t("viewers.json.keys", { count: section.entries.length })}
            collapsed={collapsed.has(key)}
            onToggle={() => setCollapsed((c) => toggled(c, key))}
          >
            {table(section, index)}
          </CollapsibleSection>
        );
      })}
    </div>
  );

  return (
    <DualViewFrame
      className="ini-viewer"
      previewOnly={previewOnly}
      label={env ? "ENV" : "INI"}
      fileName={fileName}
      readView={{ value: "structured", label: t("viewers.ini.structuredView") }}
      rawLabel={t("viewers.ini.rawView")}
      view={view}
      onView={setView}
      controls={controls(false)}
      rawLanguage="ini"
      content={content}
    >
      {structured}
    </DualViewFrame>
  );
}
