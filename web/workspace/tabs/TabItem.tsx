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
    return <DocumentIcon size={14} className="text-[var(--theme-accent-text)]" />;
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
  const closeOpacity =
    hovered || closeFocused ? "opacity-100" : active ? "opacity-60" : "opacity-0";

  return (
    <div
      ref={elementRef}
      role="tab"
      aria-selected={active}
      tabIndex={0}
      className={`tab-item box-border flex h-full max-w-[200px] shrink-0 cursor-pointer items-center gap-[6px] py-0 pr-[6px] pl-[10px] ${
        active ? "active" : ""
      }`}
      data-tab-id={tab.id}
      onClick={onActivate}
      onDoubleClick={onDoubleClick}
      onContextMenu={onContextMenu}
      onKeyDown={onKeyDown}
      onMouseDown={onMouseDown}
      onAuxClick={onAuxClick}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      <TabIcon tab={tab} />
      {preview && <EyeIcon size={12} className="opacity-70" />}
      <span
        className={`truncate text-[0.8125rem] ${preview ? "italic" : ""} ${
          gone ? "tab-file-gone text-[var(--theme-error)] line-through" : ""
        }`}
        title={gone ? `${t("tabs.fileDeleted")}: ${tab.path}` : tab.path || tab.name}
      >
        {displayName}
      </span>
      <span className="flex h-[20px] w-[20px] shrink-0">
        {showClose ? (
          <button
            type="button"
            className={`tab-close flex h-[20px] w-[20px] cursor-pointer items-center justify-center rounded-[4px] border-0 bg-transparent p-0 text-inherit ${closeOpacity}`}
            title={t("tabs.closeTab")}
            aria-label={t("tabs.closeTab")}
            onClick={(event) => onClose(event)}
            onFocus={() => setCloseFocused(true)}
            onBlur={() => setCloseFocused(false)}
          >
            <CloseIcon size={12} />
          </button>
        ) : (
          <span
            className="tab-unsaved-dot m-auto h-[8px] w-[8px] rounded-full bg-[var(--theme-text-secondary)]"
            title={t("tabs.unsavedChanges")}
          />
        )}
      </span>
    </div>
  );
}
