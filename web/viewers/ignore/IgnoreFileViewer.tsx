import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { Toggle } from "@/shell/settings/controls";
import { CollapsibleSection, toggled } from "../sections/CollapsibleSection";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton } from "../shared/ViewerHeader";
import type { ViewerProps } from "../types";
import {
  ignoreToolLabel,
  isCrawlerRuleFile,
  parseIgnoreRules,
  parseRobotsRules,
  setIgnoreRuleEnabled,
  type IgnoreRule,
} from "./ignoreRules";
import { DualViewFrame } from "../shared/DualViewFrame";

function TypeIcon({ rule }: { rule: IgnoreRule }) {
  const path =
    rule.type === "folder"
      ? "M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2Z"
      : rule.type === "glob"
        ? "M12 3v18M3 12h18M5.6 5.6l12.8 12.8M18.4 5.6 5.6 18.4"
        : "M6 3h8l4 4v14H6Z M14 3v4h4";
  return (
    <span className={`relative inline-flex shrink-0 ${rule.enabled ? "" : "opacity-50"}`}>
      <svg
        width="14"
        height="14"
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        aria-hidden="true"
      >
        <path d={path} />
      </svg>
      {rule.isNegation && (
        <span className="absolute -right-1.5 -top-1.5 rounded-full bg-red-600 px-0.5 text-[9px] font-bold leading-none text-white">
          !
        </span>
      )}
    </span>
  );
}

const badge =
  "rounded bg-[var(--theme-bg-tertiary)] px-1.5 py-0.5 text-[10px] text-[var(--theme-text-secondary)]";

/**
 * Ignore files and crawler rules as sections of switchable rules. A switch rewrites only its rule's
 * line; crawler-rule files have no ignore syntax, so their switches stay on and cannot be changed.
 */
export function IgnoreFileViewer({
  content,
  fileName,
  previewOnly = false,
  onChange,
  onToolbarControls,
}: ViewerProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"structured" | "raw">("structured");
  const [collapsed, setCollapsed] = useState<Set<number>>(new Set());
  const crawler = isCrawlerRuleFile(fileName);
  const sections = useMemo(
    () => (crawler ? parseRobotsRules(content) : parseIgnoreRules(content)),
    [content, crawler],
  );
  const rules = sections.flatMap((section) => section.entries);
  const disabledCount = rules.filter((rule) => !rule.enabled).length;
  const switchable = onChange !== undefined && !crawler;

  const expandAll = () => setCollapsed(new Set());
  const collapseAll = () => setCollapsed(new Set(sections.map((_, i) => i)));
  const treeButtons = (
    <>
      <HeaderButton onClick={expandAll}>{t("viewers.json.expandAll")}</HeaderButton>
      <HeaderButton onClick={collapseAll}>{t("viewers.json.collapseAll")}</HeaderButton>
    </>
  );
  useToolbarControls(onToolbarControls, previewOnly, () => treeButtons, [sections, t]);

  const toggle = (rule: IgnoreRule) => {
    if (!switchable) return;
    const next = setIgnoreRuleEnabled(content, rule.lineIndex, !rule.enabled);
    if (next !== null) onChange?.(next);
  };

  const structured =
    sections.length === 0 ? (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.ignore.noEntries")}
      </div>
    ) : (
      <div className="ignore-sections min-h-0 flex-1 overflow-auto p-4" style={{ fontSize }}>
        {sections.map((section, index) => {
          const disabled = section.entries.filter((rule) => !rule.enabled).length;
          return (
            <CollapsibleSection
              key={index}
              title={section.name !== "" ? section.name : t("viewers.ignore.generalSection")}
              aside={
                <>
                  {disabled > 0 && (
                    <span className="mr-2">
                      {t("viewers.ignore.disabled", { count: disabled })}
                    </span>
                  )}
                  {t("viewers.ignore.entries", { count: section.entries.length })}
                </>
              }
              collapsed={collapsed.has(index)}
              onToggle={() => setCollapsed((c) => toggled(c, index))}
            >
              <ul className="m-0 list-none p-0">
                {section.entries.map((rule) => (
                  <li
                    key={rule.lineIndex}
                    className={`ignore-rule flex items-center gap-2 border-t border-[var(--theme-border-primary)] px-3 py-1 first:border-t-0 ${
                      rule.enabled ? "" : "opacity-50"
                    }`}
                  >
                    <TypeIcon rule={rule} />
                    <span
                      className={
                        "min-w-0 flex-1 truncate" +
                        (rule.enabled ? "" : " text-[var(--theme-text-muted)] line-through")
                      }
                      style={{ fontFamily: fontFamilyMono }}
                    >
                      {rule.pattern}
                    </span>
                    <span className={badge}>{t(`viewers.ignore.${rule.type}`)}</span>
                    <span className={badge}>
                      {t(rule.isNegation ? "viewers.ignore.negation" : "viewers.ignore.include")}
                    </span>
                    <Toggle
                      label={rule.pattern}
                      checked={rule.enabled}
                      disabled={!switchable}
                      onChange={() => toggle(rule)}
                    />
                  </li>
                ))}
              </ul>
            </CollapsibleSection>
          );
        })}
      </div>
    );

  return (
    <DualViewFrame
      className="ignore-viewer"
      previewOnly={previewOnly}
      label={ignoreToolLabel(fileName)}
      fileName={fileName}
      counts={
        view === "structured" ? (
          <>
            {t("viewers.ignore.entries", { count: rules.length })}
            {disabledCount > 0 && ` · ${t("viewers.ignore.disabled", { count: disabledCount })}`}
          </>
        ) : undefined
      }
      readViews={[{ value: "structured", label: t("viewers.ignore.structuredView") }]}
      rawLabel={t("viewers.ignore.rawView")}
      view={view}
      onView={setView}
      controls={treeButtons}
      rawLanguage="plaintext"
      content={content}
    >
      {structured}
    </DualViewFrame>
  );
}
