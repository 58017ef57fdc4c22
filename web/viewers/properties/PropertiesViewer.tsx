import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { CollapsibleSection, toggled } from "../sections/CollapsibleSection";
import { CommitInput } from "../shared/CommitField";
import { MaskToggle } from "../shared/MaskToggle";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton, HeaderDivider } from "../shared/ViewerHeader";
import { MaskedValue } from "../structured/MaskedValue";
import { isSensitiveEntry } from "../structured/sensitive";
import type { ViewerProps } from "../types";
import { editPropertyEntry, groupProperties, parseProperties } from "./properties";
import { PropertyValue } from "./PropertyValue";
import { DualViewFrame } from "../shared/DualViewFrame";

const fieldClass =
  "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 font-mono";

/** The part of a key after its first dot, when there is one. */
function keyRest(key: string): string | null {
  const dot = key.indexOf(".");
  return dot < 0 || dot === key.length - 1 ? null : key.slice(dot + 1);
}

export function PropertiesViewer({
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
  const entries = useMemo(() => parseProperties(content), [content]);
  const groups = useMemo(() => groupProperties(entries), [entries]);
  // Grouping keeps the entry objects, so each finds its place in the file.
  const fileIndex = useMemo(() => new Map(entries.map((entry, i) => [entry, i])), [entries]);

  const keyWidth = useMemo(() => {
    const longest = Math.max(0, ...entries.map((e) => (keyRest(e.key) ?? e.key).length));
    return Math.min(50, Math.max(12, longest + 2));
  }, [entries]);

  const expandAll = () => setCollapsed(new Set());
  const collapseAll = () => setCollapsed(new Set(groups.map((g) => g.prefix)));
  const controls = (thin: boolean) => (
    <>
      <HeaderButton onClick={expandAll}>{t("viewers.json.expandAll")}</HeaderButton>
      <HeaderButton onClick={collapseAll}>{t("viewers.json.collapseAll")}</HeaderButton>
      <HeaderDivider thin={thin} />
      <MaskToggle masked={masked} onChange={setMasked} />
    </>
  );
  useToolbarControls(onToolbarControls, previewOnly, () => controls(true), [masked, groups, t]);

  const commit = (index: number, field: "key" | "value", text: string) => {
    const next = editPropertyEntry(content, index, field, text);
    if (next !== null) onChange?.(next);
  };

  const structured = (
    <div className="properties-groups min-h-0 flex-1 overflow-auto p-4">
      {groups.map((group) => (
        <CollapsibleSection
          key={group.prefix}
          title={group.prefix}
          aside={t("viewers.json.keys", { count: group.entries.length })}
          collapsed={collapsed.has(group.prefix)}
          onToggle={() => setCollapsed((c) => toggled(c, group.prefix))}
        >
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
              {group.entries.map((entry) => {
                const index = fileIndex.get(entry) ?? -1;
                const rest = keyRest(entry.key);
                return (
                  <tr
                    key={index}
                    className="border-t border-[var(--theme-border-primary)] first:border-t-0"
                  >
                    <td
                      className="px-3 py-0.5 align-top"

                      title={entry.key}
                    >
                      {onChange ? (
                        <CommitInput
                          value={entry.key}
                          onCommit={(text) => commit(index, "key", text)}
                          autoSize
                          minChars={3}
                          aria-label={`${entry.key} key`}
                          className={fieldClass}
                        />
                      ) : rest === null ? (
                        <span className="font-medium">{entry.key}</span>
                      ) : (
                        <>
                          <span className="text-xs text-[var(--theme-text-muted)]">
                            {group.prefix}.
                          </span>
                          <span className="font-medium">{rest}</span>
                        </>
                      )}
                    </td>
                    <td className="w-4 px-1 py-0.5 align-top text-[var(--theme-text-muted)]">=</td>
                    <td className="px-3 py-0.5 align-top break-all">
                      {onChange ? (
                        <CommitInput
                          value={entry.value}
                          onCommit={(text) => commit(index, "value", text)}
                          autoSize
                          minChars={4}
                          aria-label={entry.key}
                          className={fieldClass}
                        />
                      ) : (
                        <MaskedValue
                          isMasked={masked && isSensitiveEntry(entry.key, entry.value)}
                          rawValue={entry.value}
                        >
                          <PropertyValue value={entry.value} />
                        </MaskedValue>
                      )}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </CollapsibleSection>
      ))}
    </div>
  );

  return (
    <DualViewFrame
      className="properties-viewer"
      previewOnly={previewOnly}
      label="PROPERTIES"
      fileName={fileName}
      separator="·"
      counts={t("viewers.properties.counts", {
        namespaces: t("viewers.properties.namespaces", { count: groups.length }),
        keys: t("viewers.json.keys", { count: entries.length }),
      })}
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
