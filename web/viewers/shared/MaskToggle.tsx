import { useTranslation } from "react-i18next";
import { LockIcon } from "./icons";
import { HeaderButton } from "./ViewerHeader";

/** The header switch that hides or shows secret-looking values. */
export function MaskToggle({
  masked,
  onChange,
}: {
  masked: boolean;
  onChange: (masked: boolean) => void;
}) {
  const { t } = useTranslation("viewers");
  return (
    <HeaderButton
      active={masked}
      aria-pressed={masked}
      className="flex items-center gap-1"
      onClick={() => onChange(!masked)}
    >
      <LockIcon size={12} />
      <span>{t("viewers.common.maskSecrets")}</span>
    </HeaderButton>
  );
}
