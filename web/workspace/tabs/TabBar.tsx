// The tab strip above the document: scroll arrows, the tabs, the tab menu, and the navigation
// and edit buttons.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { ContextMenu } from "@/workspace/shared/ContextMenu";
import { PencilIcon, TocIcon } from "@/shell/ui/icons";
import { buildTabMenuItems } from "./tabMenu";
import { canEditTab, hasNavigation } from "./tabDisplay";
import { TabBarEntry } from "./TabBarEntry";
import { TabScrollButton } from "./TabScrollButton";

const SCROLL_STEP = 200;

interface TabMenuState {
  x: number;
  y: number;
  tabId: string;
}

export function TabBar() {
  const { t } = useTranslation();
  const tabs = useAppStore((s) => s.tabs);
  const activeTabId = useAppStore((s) => s.activeTabId);
  const editingTabId = useAppStore((s) => s.editingTabId);
  const hideFileExtensions = useSettingsStore((s) => s.hideFileExtensions);
  const tocVisible = useSettingsStore((s) => s.tocVisible);
  const strip = useRef<HTMLDivElement | null>(null);
  const activeTabRef = useRef<HTMLDivElement | null>(null);
  const [canLeft, setCanLeft] = useState(false);
  const [canRight, setCanRight] = useState(false);
  const [menu, setMenu] = useState<TabMenuState | null>(null);

  const measure = useCallback(() => {
    const el = strip.current;
    if (!el) return;
    setCanLeft(el.scrollLeft > 1);
    setCanRight(el.scrollWidth - el.clientWidth - el.scrollLeft > 1);
  }, []);

  const hasTabs = tabs.length > 0;

  useLayoutEffect(() => {
    measure();
  }, [measure, tabs.length]);

  useEffect(() => {
    const el = strip.current;
    if (!el) return;
    // A vertical wheel turn scrolls the strip sideways; this needs a listener that may cancel.
    const onWheel = (event: WheelEvent) => {
      if (Math.abs(event.deltaY) <= Math.abs(event.deltaX)) return;
      event.preventDefault();
      el.scrollLeft += event.deltaY;
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    el.addEventListener("scroll", measure);
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    observer?.observe(el);
    return () => {
      el.removeEventListener("wheel", onWheel);
      el.removeEventListener("scroll", measure);
      observer?.disconnect();
    };
  }, [measure, hasTabs]);

  useEffect(() => {
    activeTabRef.current?.scrollIntoView?.({
      behavior: "smooth",
      inline: "center",
      block: "nearest",
    });
  }, [activeTabId]);

  const openMenu = useCallback((event: MouseEvent, tabId: string) => {
    event.preventDefault();
    event.stopPropagation();
    setMenu({ x: event.clientX, y: event.clientY, tabId });
  }, []);
  const closeMenu = useCallback(() => setMenu(null), []);

  if (!hasTabs) return null;

  const activeTab = tabs.find((tab) => tab.id === activeTabId) ?? null;
  const editingActive = activeTab !== null && editingTabId === activeTab.id;
  const editEnabled = canEditTab(activeTab);
  const menuTab = menu ? tabs.find((tab) => tab.id === menu.tabId) : undefined;

  const scrollBy = (dx: number) => strip.current?.scrollBy?.({ left: dx, behavior: "smooth" });

  const toggleEdit = () => {
    const store = useAppStore.getState();
    if (editingActive) store.exitEditMode();
    else if (activeTab && canEditTab(activeTab)) store.setEditingTab(activeTab.id);
  };

  return (
    <div className="tab-bar flex h-[45px] shrink-0 items-stretch select-none" role="tablist">
      <TabScrollButton
        direction="left"
        disabled={!canLeft}
        onClick={() => scrollBy(-SCROLL_STEP)}
      />
      <div
        ref={strip}
        className="tab-strip flex min-w-0 flex-1 overflow-x-auto overflow-y-hidden [scrollbar-width:none]"
      >
        {tabs.map((tab) => (
          <TabBarEntry
            key={tab.id}
            tabId={tab.id}
            activeTabRef={activeTabRef}
            onContextMenu={openMenu}
            hideFileExtensions={hideFileExtensions}
          />
        ))}
      </div>
      <TabScrollButton
        direction="right"
        disabled={!canRight}
        onClick={() => scrollBy(SCROLL_STEP)}
      />
      <div className="flex shrink-0 items-center gap-[2px] px-[6px] py-0">
        {hasNavigation(activeTab) && (
          <button
            type="button"
            className={`tab-tool tab-navigation flex h-[30px] w-[30px] items-center justify-center rounded-[4px] border-0 bg-transparent p-0 ${
              tocVisible ? "text-[var(--theme-accent-text)]" : "text-[var(--theme-text-secondary)]"
            }`}
            title={t(tocVisible ? "tabs.hideNavigation" : "tabs.showNavigation")}
            onClick={() => useSettingsStore.getState().setTocVisible(!tocVisible)}
          >
            <TocIcon size={16} />
          </button>
        )}
        <button
          type="button"
          className={`tab-tool tab-edit flex h-[30px] w-[30px] items-center justify-center rounded-[4px] border-0 bg-transparent p-0 ${
            editingActive
              ? "text-[var(--theme-accent-text)]"
              : editEnabled
                ? "text-[var(--theme-text-secondary)]"
                : "text-[var(--theme-text-muted)]"
          } ${editEnabled ? "cursor-pointer" : "cursor-default opacity-50"}`}
          title={t(editingActive ? "tabs.exitEditMode" : "tabs.editFile")}
          disabled={!editEnabled}
          onClick={toggleEdit}
        >
          <PencilIcon size={16} />
        </button>
      </div>
      {menu && menuTab && (
        <ContextMenu x={menu.x} y={menu.y} items={buildTabMenuItems(menuTab)} onClose={closeMenu} />
      )}
    </div>
  );
}
