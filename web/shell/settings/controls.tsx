// The settings screen's controls: switch, slider, button group, select and font picker.
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { FontOption } from "@/shell/theme";

export function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="mb-[24px]">
      <h3 className="text-theme-secondary mx-0 mt-0 mb-[12px] text-[0.75rem] tracking-[0.05em] uppercase">
        {title}
      </h3>
      <div className="flex flex-col gap-[14px]">{children}</div>
    </section>
  );
}

export function Field({
  label,
  description,
  children,
}: {
  label: string;
  description?: string;
  children: ReactNode;
}) {
  return (
    <div>
      <div className="form-label mb-[6px] font-medium">{label}</div>
      {children}
      {description && <Description text={description} />}
    </div>
  );
}

function Description({ text }: { text: string }) {
  return <div className="text-theme-muted mt-[4px] text-[0.75rem]">{text}</div>;
}

export function Switch({
  label,
  description,
  checked,
  onChange,
}: {
  label: string;
  description?: string;
  checked: boolean;
  onChange: (value: boolean) => void;
}) {
  return (
    <div className="flex items-start gap-[12px]">
      <div className="flex-1">
        <div className="font-medium">{label}</div>
        {description && <Description text={description} />}
      </div>
      <Toggle label={label} checked={checked} onChange={onChange} />
    </div>
  );
}

/** The on/off button alone. */
export function Toggle({
  label,
  checked,
  onChange,
  disabled = false,
}: {
  label: string;
  checked: boolean;
  onChange: (value: boolean) => void;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!checked)}
      className="toggle-switch"
    >
      <span className="toggle-switch-knob" />
    </button>
  );
}

export function Slider({
  label,
  value,
  min,
  max,
  step,
  defaultValue,
  ticks,
  onChange,
}: {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  defaultValue: number;
  ticks: string[];
  onChange: (value: number) => void;
}) {
  const mark = ((defaultValue - min) / (max - min)) * 100;
  return (
    <div>
      <label className="form-label mb-[6px] block font-medium">
        {label}
        <div className="relative mt-[6px]">
          <input
            type="range"
            className="form-range w-full"
            min={min}
            max={max}
            step={step}
            value={value}
            onChange={(e) => onChange(Number(e.target.value))}
          />
          <span
            aria-hidden="true"
            data-default-mark
            className="absolute top-[-4px] h-[6px] w-[2px] bg-[var(--theme-text-muted)]"
            style={{ left: `calc(${mark}% - 1px)` }}
          />
        </div>
      </label>
      <div className="text-theme-muted flex justify-between text-[0.6875rem]">
        {ticks.map((tick) => (
          <span key={tick}>{tick}</span>
        ))}
      </div>
    </div>
  );
}

export function ButtonGroup<V extends string>({
  options,
  value,
  onChange,
  label,
}: {
  options: readonly { value: V; label: string }[];
  value: string;
  onChange: (value: V) => void;
  label?: string;
}) {
  return (
    <div role="group" aria-label={label} className="flex flex-wrap gap-[6px]">
      {options.map((o) => {
        const active = o.value === value;
        return (
          <button
            key={o.value}
            type="button"
            aria-pressed={active}
            onClick={() => onChange(o.value)}
            className={`${active ? "btn-primary" : "btn-secondary"} rounded-[6px] px-[12px] py-[4px]`}
          >
            {o.label}
          </button>
        );
      })}
    </div>
  );
}

export function Select<V extends string>({
  label,
  options,
  value,
  onChange,
}: {
  label: string;
  options: readonly { value: V; label: string }[];
  value: string;
  onChange: (value: V) => void;
}) {
  return (
    <select
      className="form-select w-full"
      aria-label={label}
      value={value}
      onChange={(e) => onChange(e.target.value as V)}
    >
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </select>
  );
}

const CUSTOM_ID = "custom";
const SAMPLE = "The quick brown fox jumps over the lazy dog — 0123456789";

/** The option whose value is the setting; the custom entry never matches. */
export function matchingFontOption(
  options: readonly FontOption[],
  value: string,
): FontOption | undefined {
  return options.find((o) => o.id !== CUSTOM_ID && o.value === value);
}

export function FontPicker({
  label,
  description,
  options,
  value,
  onChange,
}: {
  label: string;
  description: string;
  options: readonly FontOption[];
  value: string;
  onChange: (value: string) => void;
}) {
  const { t } = useTranslation();
  const matched = matchingFontOption(options, value);
  // Custom mode by choice, or because the value (an imported one, say) matches no option.
  const [chosenCustom, setChosenCustom] = useState(false);
  const [text, setText] = useState("");
  const customMode = chosenCustom || matched === undefined;
  const fieldText = chosenCustom ? text : matched === undefined ? value : "";
  const selectedId = customMode ? CUSTOM_ID : matched.id;

  const choose = (id: string) => {
    if (id === CUSTOM_ID) {
      setChosenCustom(true);
      setText("");
      return;
    }
    const option = options.find((o) => o.id === id);
    if (!option) return;
    setChosenCustom(false);
    onChange(option.value);
  };

  const type = (typed: string) => {
    setChosenCustom(true);
    setText(typed);
    if (typed.trim() !== "") onChange(typed);
  };

  return (
    <Field label={label} description={description}>
      <select
        className="form-select w-full"
        aria-label={label}
        value={selectedId}
        onChange={(e) => choose(e.target.value)}
      >
        {options.map((o) => (
          <option key={o.id} value={o.id}>
            {o.id === CUSTOM_ID ? t("settings.typography.customFont") : o.label}
          </option>
        ))}
      </select>
      {customMode && (
        <input
          type="text"
          className="form-input mt-[6px] w-full"
          aria-label={`${label} (${t("settings.typography.customFont")})`}
          placeholder="e.g., 'My Font', sans-serif"
          value={fieldText}
          onChange={(e) => type(e.target.value)}
          style={{ fontFamily: fieldText || undefined }}
        />
      )}
      <div className="mt-[6px] text-[0.875rem]" style={{ fontFamily: value }}>
        {SAMPLE}
      </div>
    </Field>
  );
}
