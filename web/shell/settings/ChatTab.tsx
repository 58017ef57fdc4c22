// The chat tab: an announcement of what is to come, nothing more.
import { useTranslation } from "react-i18next";

export function ChatTab() {
  const { t } = useTranslation();
  return (
    <div className="bg-theme-primary flex h-full items-center justify-center">
      <div className="max-w-[420px] p-[24px] text-center">
        <svg
          width="40"
          height="40"
          viewBox="0 0 24 24"
          aria-hidden="true"
          className="text-[var(--theme-accent-text)]"
        >
          <path
            d="M12 2l1.9 5.6L19.5 9.5l-5.6 1.9L12 17l-1.9-5.6L4.5 9.5l5.6-1.9L12 2zm7 12l.9 2.1L22 17l-2.1.9L19 20l-.9-2.1L16 17l2.1-.9L19 14z"
            fill="currentColor"
          />
        </svg>
        <h2 className="text-theme-primary mx-0 mt-[12px] mb-[6px] text-[1.125rem]">
          {t("chat.comingSoonTitle")}
        </h2>
        <p className="text-theme-secondary m-0">{t("chat.comingSoonDescription")}</p>
      </div>
    </div>
  );
}

export default ChatTab;
