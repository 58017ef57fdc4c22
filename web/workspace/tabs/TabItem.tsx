// One tab of the strip: icon, preview eye, name, and the slot for the dot or the close button.
import { useState, type KeyboardEvent, type MouseEvent, type Ref } from "react";
import { useTranslation } from "react-i18next";
import type { TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { useIconPack } from "@/workspace/shared/iconPack";
import {
  CloseIcon,
  DocumentIcon,
  EyeIcon,
  GearIcon,
  SearchIcon,
  SparkleIcon,
} from "@/shell/ui/icons";
import { useFileGone } from "./goneFiles";
import { tabIconColor } from "./tabDisplay";
import { isModified } from "./unsavedTabs";

export interface TabItemProps {
  tab: TabRecord;
  displayName: string;
  active: boolean;
  preview: boolean;
  onActivate: () => void;
  onClose: (event: MouseEvent) => void;
  onDoubleClick: () => void;
  onContextMenu: (event: MouseEvent) => void;
  elementRef?: Ref<HTMLDivElement>;
}

function TabIcon({ tab }: { tab: TabRecord }) {
  const showTypeIcons = useSettingsStore((s) => s.tabsShowFileTypeIcons);
  const pack = useIconPack();
  if (tab.type === "search") return <SearchIcon size={14} />;
  if (tab.type === "settings") return <GearIcon size={14} />;
  if (tab.type === "chat") return <SparkleIcon size={14} />;
  if (!showTypeIcons) {
    return <DocumentIcon size={14} style={{ color: "var(--theme-accent-primary)" }} />;
  }
  return <pack.file size={14} style={{ color: tabIconColor(tab) }} />;
}

export function TabItem({
  tab,
  displayName,
  active,
  preview,
  onActivate,
  onClose,
  onDoubleClick,
  onContextMenu,
  elementRef,
}: TabItemProps) {
  const { t } = useTranslation();
  const [hovered, setHovered] = useState(false);
  const [closeFocused, setCloseFocused] = useState(false);
  const modified = isModified(tab);
  const gone = useFileGone(tab.path);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onActivate();
    }
  };

  const onMouseDown = (event: MouseEvent) => {
    // The middle button closes the tab and nothing else (no scrolling mode).
    if (event.button === 1) event.preventDefault();
  };

  const onAuxClick = (event: MouseEvent) => {
    if (event.button !== 1) return;
    event.preventDefault();
    onClose(event);
  };

  const showClose = !modified || hovered;
  const closeOpacity = hovered || closeFocused ? 1 : active ? 0.6 : 0;

  return (
    <div
      ref={elementRef}
      role="tab"
      aria-selected={active}
      tabIndex={0}
      className={active ? "tab-item active" : "tab-item"}
      data-tab-id={tab.id}
      onClick={onActivate}
      onDoubleClick={onDoubleClick}
      onContextMenu={onContextMenu}
      onKeyDown={onKeyDown}
      onMouseDown={onMouseDown}
      onAuxClick={onAuxClick}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      style={{
        display: "flex",
        alignItems: "center",
        gap: 6,
        height: "100%",
        maxWidth: 200,
        flexShrink: 0,
        padding: "0 6px 0 10px",
        cursor: "pointer",
        boxSizing: "border-box",
      }}
    >
      <TabIcon tab={tab} />
      {preview && <EyeIcon size={12} style={{ opacity: 0.7 }} />}
      <span
        className={gone ? "tab-file-gone" : undefined}
        title={gone ? `${t("tabs.fileDeleted")}: ${tab.path}` : tab.path || tab.name}
        style={{
          overflow: "hidden",
          textOverflow: "ellipsis",
          whiteSpace: "nowrap",
          fontStyle: preview ? "italic" : "normal",
          fontSize: "0.8125rem",
          ...(gone ? { textDecoration: "line-through", color: "var(--theme-error)" } : {}),
        }}
      >
        {displayName}
      </span>
      <span style={{ width: 20, height: 20, flexShrink: 0, display: "flex" }}>
        {showClose ? (
          <button
            type="button"
            className="tab-close"
            title={t("tabs.closeTab")}
            aria-label={t("tabs.closeTab")}
            onClick={(event) => onClose(event)}
            onFocus={() => setCloseFocused(true)}
            onBlur={() => setCloseFocused(false)}
            style={{
              width: 20,
              height: 20,
              padding: 0,
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              border: "none",
              borderRadius: 4,
              background: "transparent",
              color: "inherit",
              cursor: "pointer",
              opacity: closeOpacity,
            }}
          >
            <CloseIcon size={12} />
          </button>
        ) : (
          <span
            className="tab-unsaved-dot"
            title={t("tabs.unsavedChanges")}
            style={{
              margin: "auto",
              width: 8,
              height: 8,
              borderRadius: "50%",
              background: "var(--theme-text-secondary)",
            }}
          />
        )}
      </span>
    </div>
  );
}
