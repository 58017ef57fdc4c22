import type { Frontmatter, FrontmatterValue } from "./frontmatter";

function Value({ value }: { value: FrontmatterValue }) {
  if (Array.isArray(value)) {
    return (
      <>
        {value.map((tag, i) => (
          <span key={i} className="mdc-frontmatter-tag">
            {tag}
          </span>
        ))}
      </>
    );
  }
  if (typeof value === "boolean") {
    return (
      <span className={`mdc-frontmatter-bool mdc-frontmatter-bool--${value}`}>{String(value)}</span>
    );
  }
  return <>{String(value)}</>;
}

/** The document's front matter as key: value rows. */
export function FrontmatterTable({ data }: { data: Frontmatter }) {
  return (
    <div className="mdc-frontmatter">
      {[...data].map(([key, value]) => (
        <div key={key} className="mdc-frontmatter-row">
          <span className="mdc-frontmatter-key">{key}</span>
          <span className="mdc-frontmatter-sep">:</span>
          <span className="mdc-frontmatter-value">
            <Value value={value} />
          </span>
        </div>
      ))}
    </div>
  );
}
