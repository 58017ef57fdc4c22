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
      className={`tab-scroll-button tab-scroll-${direction} flex h-full w-[24px] shrink-0 cursor-pointer items-center justify-center border-0 bg-transparent p-0 text-[var(--theme-text-secondary)] disabled:cursor-default disabled:opacity-30`}
      title={t(direction === "left" ? "tabs.scrollLeft" : "tabs.scrollRight")}
      disabled={disabled}
      onClick={onClick}
    >
      <Icon size={14} />
    </button>
  );
}
