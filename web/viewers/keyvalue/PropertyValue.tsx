const TEXT = "text-[var(--data-string,#22863a)]";
const INFO = "text-[var(--theme-info,#409eff)]";

/** A property value coloured by what it looks like: placeholders, addresses, booleans, numbers, lists. */
export function PropertyValue({ value }: { value: string }) {
  if (value === "") return <span className="italic text-[var(--theme-text-muted)]">(empty)</span>;
  if (/\$\{[^}]*\}/.test(value)) {
    const parts = value.split(/(\$\{[^}]*\})/).filter((part) => part !== "");
    return (
      <span>
        {parts.map((part, i) =>
          /^\$\{[^}]*\}$/.test(part) ? (
            <span key={i} className="font-bold text-[var(--theme-warning,#e6a23c)]">
              {part}
            </span>
          ) : (
            <span key={i} className={TEXT}>
              {part}
            </span>
          ),
        )}
      </span>
    );
  }
  if (/^(?:https?:\/\/|jdbc:)/.test(value)) return <span className={INFO}>{value}</span>;
  if (value === "true" || value === "false") {
    return <span className="font-bold text-[var(--theme-accent-text,#7c3aed)]">{value}</span>;
  }
  if (/^\d+$/.test(value)) return <span className={INFO}>{value}</span>;
  if (value.includes(",")) {
    return (
      <span>
        {value.split(",").map((part, i) => (
          <span key={i}>
            {i > 0 && <span className="text-[var(--theme-text-muted)]">, </span>}
            <span className={TEXT}>{part.trim()}</span>
          </span>
        ))}
      </span>
    );
  }
  return <span className={TEXT}>{value}</span>;
}
