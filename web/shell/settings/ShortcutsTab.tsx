import { Fragment } from "react";
import { useTranslation } from "react-i18next";

export const shortcutGroups: { group: string; entries: { keys: string[]; label: string }[] }[] = [
  {
    group: "settings.shortcuts.groupEditing",
    entries: [
      { keys: ["Ctrl", "S"], label: "settings.shortcuts.saveFile" },
      { keys: ["Ctrl", "E"], label: "settings.shortcuts.toggleEditMode" },
      { keys: ["Escape"], label: "settings.shortcuts.exitEditMode" },
      { keys: ["Ctrl", "Shift", "F"], label: "settings.shortcuts.openSearch" },
    ],
  },
  {
    group: "settings.shortcuts.groupTabs",
    entries: [
      { keys: ["Ctrl", "W"], label: "settings.shortcuts.closeTab" },
      { keys: ["Ctrl", "Tab"], label: "settings.shortcuts.nextTab" },
      { keys: ["Ctrl", "Shift", "Tab"], label: "settings.shortcuts.prevTab" },
      { keys: ["Ctrl", "Shift", "T"], label: "settings.shortcuts.reopenLastClosed" },
    ],
  },
  {
    group: "settings.shortcuts.groupView",
    entries: [
      { keys: ["Ctrl", "B"], label: "settings.shortcuts.toggleSidebarViewOnly" },
      { keys: ["Ctrl", "\\"], label: "settings.shortcuts.toggleSidebar" },
      { keys: ["Ctrl", "Shift", "E"], label: "settings.shortcuts.toggleToc" },
    ],
  },
  {
    group: "settings.shortcuts.groupNavigation",
    entries: [{ keys: ["Ctrl", ","], label: "settings.shortcuts.openSettings" }],
  },
];

export function ShortcutsTab() {
  const { t } = useTranslation();
  return (
    <div>
      {shortcutGroups.map(({ group, entries }) => (
        <section key={group} className="mb-[20px]">
          <h3 className="text-theme-secondary mx-0 mt-0 mb-[8px] text-[0.75rem]">{t(group)}</h3>
          {entries.map(({ keys, label }) => (
            <div key={label} className="flex items-center py-[6px]">
              <span className="flex-1">{t(label)}</span>
              <span>
                {keys.map((key, i) => (
                  <Fragment key={key}>
                    {i > 0 && <span className="text-theme-muted"> + </span>}
                    <kbd className="rounded-[4px] border border-[var(--theme-border-primary)] bg-[var(--theme-bg-tertiary)] px-[6px] py-[1px] font-mono text-[0.75rem]">
                      {key}
                    </kbd>
                  </Fragment>
                ))}
              </span>
            </div>
          ))}
        </section>
      ))}
      <p className="text-theme-muted text-[0.75rem]">{t("settings.shortcuts.editModeNote")}</p>
    </div>
  );
}
