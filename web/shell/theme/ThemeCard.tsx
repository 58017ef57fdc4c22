// One theme bundle shown in its own colours: name, a line of code and two buttons.
import { useTranslation } from "react-i18next";
import { accentText, textOnAccent } from "./contrast";
import type { ThemeBundle } from "./themeRegistry";

export interface ThemeCardProps {
  bundle: ThemeBundle;
  selected: boolean;
  onSelect: () => void;
}

export function ThemeCard({ bundle, selected, onSelect }: ThemeCardProps) {
  const { t } = useTranslation("settings");
  const c = bundle.uiTheme;
  return (
    <button
      type="button"
      data-theme-id={bundle.id}
      aria-pressed={selected}
      title={bundle.description}
      onClick={onSelect}
      className={
        "flex w-[160px] min-w-[140px] max-w-[160px] shrink-0 cursor-pointer flex-col gap-2 rounded-lg border-2 p-2.5 text-left outline-none transition-shadow focus-visible:ring-2 focus-visible:ring-[var(--theme-accent-primary)] " +
        (selected
          ? "border-[var(--theme-accent-primary)] ring-2 ring-[var(--theme-accent-primary)]/40"
          : "border-transparent")
      }
      style={{ background: c.bgSecondary, color: c.textPrimary }}
    >
      <span className="truncate text-xs font-semibold">{bundle.name}</span>
      <span
        className="block truncate rounded py-1 pl-1.5 pr-1 font-mono text-[9px] leading-tight"
        style={{ background: c.bgTertiary, borderLeft: `3px solid ${c.accentPrimary}` }}
      >
        <span style={{ color: c.textMuted }}>const </span>
        <span style={{ color: accentText(c) }}>theme</span>
        <span style={{ color: c.textSecondary }}> = </span>
        <span style={{ color: c.success }}>"tavin"</span>
        <span style={{ color: c.textSecondary }}>;</span>
      </span>
      <span className="flex gap-1.5 text-[10px] font-medium">
        <span
          className="rounded px-1.5 py-0.5"
          style={{ background: c.accentPrimary, color: textOnAccent(c) }}
        >
          {t("themeCustomize.sampleButton")}
        </span>
        <span
          className="rounded px-1.5 py-0.5"
          style={{ background: c.bgHover, color: c.textSecondary }}
        >
          {t("themeCustomize.sampleSecondary")}
        </span>
      </span>
    </button>
  );
}
