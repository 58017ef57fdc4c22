import { useTranslation } from "react-i18next";
import { endpointKey, type ApiTag } from "./apiDescription";
import { MethodBadge } from "./MethodBadge";

export interface TagListProps {
  tags: ApiTag[];
  expandedTags: ReadonlySet<string>;
  onToggleTag: (name: string) => void;
  selectedKey: string | null;
  onSelect: (key: string) => void;
}

/** The endpoints grouped by tag, each group folding on its header. */
export function TagList({ tags, expandedTags, onToggleTag, selectedKey, onSelect }: TagListProps) {
  const { t } = useTranslation("viewers");
  return (
    <div className="openapi-tag-list py-1">
      {tags.map((tag) => {
        const open = expandedTags.has(tag.name);
        return (
          <div key={tag.name} className="openapi-tag">
            <button
              type="button"
              className="openapi-tag-header flex w-full items-center gap-2 px-3 py-1.5 text-left font-semibold hover:bg-[var(--theme-bg-hover)]"
              aria-expanded={open}
              onClick={() => onToggleTag(tag.name)}
            >
              <span className="w-3 text-xs text-[var(--theme-text-muted)]">{open ? "▼" : "▶"}</span>
              <span className="min-w-0 flex-1 truncate">{tag.name}</span>
              <span className="shrink-0 text-xs font-normal text-[var(--theme-text-muted)]">
                {t("viewers.openapi.endpoints", { count: tag.endpoints.length })}
              </span>
            </button>
            {open &&
              tag.endpoints.map((endpoint) => {
                const key = endpointKey(endpoint);
                return (
                  <button
                    type="button"
                    key={key}
                    className={
                      "openapi-endpoint-row flex w-full items-center gap-2 py-1 pl-6 pr-3 text-left hover:bg-[var(--theme-bg-hover)]" +
                      (key === selectedKey ? " bg-[var(--theme-bg-active)]" : "") +
                      (endpoint.deprecated ? " opacity-50" : "")
                    }
                    aria-current={key === selectedKey || undefined}
                    onClick={() => onSelect(key)}
                  >
                    <MethodBadge method={endpoint.method} />
                    <span
                      className={
                        "openapi-endpoint-path shrink-0 font-mono text-xs" +
                        (endpoint.deprecated ? " line-through" : "")
                      }
                    >
                      {endpoint.path}
                    </span>
                    {endpoint.summary && (
                      <span className="min-w-0 truncate text-xs text-[var(--theme-text-muted)]">
                        {endpoint.summary}
                      </span>
                    )}
                  </button>
                );
              })}
          </div>
        );
      })}
    </div>
  );
}
