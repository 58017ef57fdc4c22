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
        <section key={group} style={{ marginBottom: 20 }}>
          <h3 className="text-theme-secondary" style={{ fontSize: "0.75rem", margin: "0 0 8px" }}>
            {t(group)}
          </h3>
          {entries.map(({ keys, label }) => (
            <div key={label} style={rowStyle}>
              <span style={{ flex: 1 }}>{t(label)}</span>
              <span>
                {keys.map((key, i) => (
                  <Fragment key={key}>
                    {i > 0 && <span className="text-theme-muted"> + </span>}
                    <kbd style={kbdStyle}>{key}</kbd>
                  </Fragment>
                ))}
              </span>
            </div>
          ))}
        </section>
      ))}
      <p className="text-theme-muted" style={{ fontSize: "0.75rem" }}>
        {t("settings.shortcuts.editModeNote")}
      </p>
    </div>
  );
}

const rowStyle = { display: "flex", alignItems: "center", padding: "6px 0" } as const;
const kbdStyle = {
  fontFamily: "var(--font-mono)",
  fontSize: "0.75rem",
  padding: "1px 6px",
  borderRadius: 4,
  border: "1px solid var(--theme-border-primary)",
  background: "var(--theme-bg-tertiary)",
} as const;
