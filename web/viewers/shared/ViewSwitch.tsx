import { HeaderButton } from "./ViewerHeader";

export interface ViewSwitchOption<T extends string> {
  value: T;
  label: string;
}

/** The segmented switch between a viewer's views (structured / raw, preview / split / code). */
export function ViewSwitch<T extends string>({
  options,
  value,
  onChange,
}: {
  options: readonly ViewSwitchOption<T>[];
  value: T;
  onChange: (value: T) => void;
}) {
  return (
    <div className="view-switch flex items-center gap-1" role="group">
      {options.map((o) => (
        <HeaderButton
          key={o.value}
          active={o.value === value}
          aria-pressed={o.value === value}
          onClick={() => onChange(o.value)}
        >
          {o.label}
        </HeaderButton>
      ))}
    </div>
  );
}
