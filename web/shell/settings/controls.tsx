// The settings screen's controls: switch, slider, button group, select and font picker.
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { FontOption } from "@/shell/theme";

export function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section style={{ marginBottom: 24 }}>
      <h3 className="text-theme-secondary" style={sectionTitleStyle}>
        {title}
      </h3>
      <div style={{ display: "flex", flexDirection: "column", gap: 14 }}>{children}</div>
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
      <div className="form-label" style={{ marginBottom: 6, fontWeight: 500 }}>
        {label}
      </div>
      {children}
      {description && <Description text={description} />}
    </div>
  );
}

function Description({ text }: { text: string }) {
  return (
    <div className="text-theme-muted" style={{ fontSize: "0.75rem", marginTop: 4 }}>
      {text}
    </div>
  );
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
    <div style={{ display: "flex", alignItems: "flex-start", gap: 12 }}>
      <div style={{ flex: 1 }}>
        <div style={{ fontWeight: 500 }}>{label}</div>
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
      style={{
        ...switchStyle,
        background: checked ? "var(--theme-accent-primary)" : "var(--theme-bg-tertiary)",
        ...(disabled ? { cursor: "default", opacity: 0.6 } : {}),
      }}
    >
      <span style={{ ...knobStyle, transform: checked ? "translateX(16px)" : "none" }} />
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
      <label className="form-label" style={{ display: "block", marginBottom: 6, fontWeight: 500 }}>
        {label}
        <div style={{ position: "relative", marginTop: 6 }}>
          <input
            type="range"
            className="form-range"
            min={min}
            max={max}
            step={step}
            value={value}
            onChange={(e) => onChange(Number(e.target.value))}
            style={{ width: "100%" }}
          />
          <span
            aria-hidden="true"
            data-default-mark
            style={{ ...markStyle, left: `calc(${mark}% - 1px)` }}
          />
        </div>
      </label>
      <div
        className="text-theme-muted"
        style={{ display: "flex", justifyContent: "space-between", fontSize: "0.6875rem" }}
      >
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
    <div role="group" aria-label={label} style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
      {options.map((o) => {
        const active = o.value === value;
        return (
          <button
            key={o.value}
            type="button"
            aria-pressed={active}
            onClick={() => onChange(o.value)}
            className={active ? "btn-primary" : "btn-secondary"}
            style={{ padding: "4px 12px", borderRadius: 6 }}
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
      className="form-select"
      aria-label={label}
      value={value}
      onChange={(e) => onChange(e.target.value as V)}
      style={{ width: "100%" }}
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
        className="form-select"
        aria-label={label}
        value={selectedId}
        onChange={(e) => choose(e.target.value)}
        style={{ width: "100%" }}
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
          className="form-input"
          aria-label={`${label} (${t("settings.typography.customFont")})`}
          placeholder="e.g., 'My Font', sans-serif"
          value={fieldText}
          onChange={(e) => type(e.target.value)}
          style={{ width: "100%", marginTop: 6, fontFamily: fieldText || undefined }}
        />
      )}
      <div style={{ fontFamily: value, marginTop: 6, fontSize: "0.875rem" }}>{SAMPLE}</div>
    </Field>
  );
}

const sectionTitleStyle = {
  fontSize: "0.75rem",
  textTransform: "uppercase",
  letterSpacing: "0.05em",
  margin: "0 0 12px",
} as const;

const switchStyle = {
  position: "relative",
  width: 36,
  height: 20,
  borderRadius: 10,
  border: "none",
  cursor: "pointer",
  flexShrink: 0,
  padding: 0,
} as const;

const knobStyle = {
  position: "absolute",
  top: 2,
  left: 2,
  width: 16,
  height: 16,
  borderRadius: "50%",
  background: "#fff",
  transition: "transform 0.15s",
} as const;

const markStyle = {
  position: "absolute",
  top: -4,
  width: 2,
  height: 6,
  background: "var(--theme-text-muted)",
} as const;
