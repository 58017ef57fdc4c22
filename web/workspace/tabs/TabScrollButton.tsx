// One scroll arrow of the tab strip; drawn at 30 % while it cannot scroll.
import { useTranslation } from "react-i18next";
import { ChevronLeftIcon, ChevronRightIcon } from "@/shell/ui/icons";

export interface TabScrollButtonProps {
  direction: "left" | "right";
  onClick: () => void;
  disabled: boolean;
}

export function TabScrollButton({ direction, onClick, disabled }: TabScrollButtonProps) {
  const { t } = useTranslation();
  const Icon = direction === "left" ? ChevronLeftIcon : ChevronRightIcon;
  return (
    <button
      type="button"
      className={`tab-scroll-button tab-scroll-${direction}`}
      title={t(direction === "left" ? "tabs.scrollLeft" : "tabs.scrollRight")}
      disabled={disabled}
      onClick={onClick}
      style={{
        width: 24,
        height: "100%",
        flexShrink: 0,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        background: "transparent",
        border: "none",
        color: "var(--theme-text-secondary)",
        opacity: disabled ? 0.3 : 1,
        cursor: disabled ? "default" : "pointer",
        padding: 0,
      }}
    >
      <Icon size={14} />
    </button>
  );
}
