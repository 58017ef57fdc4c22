// One file of the search results: its header and its matching lines.
import { memo, useState } from "react";
import { useTranslation } from "react-i18next";
import { DocumentIcon } from "@/shell/ui/icons";
import { byteRangeToChars } from "./byteOffsets";
import type { FileSearchResult, SearchMatch } from "./searchRequest";

export interface SearchResultCardProps {
  result: FileSearchResult;
  relativePath: string;
  onOpen: (filePath: string) => void;
}

const COLLAPSED_ROWS = 3;
const ALL_SHOWN_UP_TO = 5;

/** The line as text nodes, the matched characters emphasised. */
function MatchLine({ match }: { match: SearchMatch }) {
  const line = match.lineContent;
  const { start, end } = byteRangeToChars(line, match.matchStart, match.matchEnd);
  return (
    <span className="search-match-line min-w-0 flex-1 overflow-hidden font-mono text-ellipsis whitespace-pre">
      {line.slice(0, start)}
      <span className="search-match-hit font-semibold text-[var(--theme-accent-text)]">
        {line.slice(start, end)}
      </span>
      {line.slice(end)}
    </span>
  );
}

// Memoised: each batch drawn as the list scrolls leaves the cards already drawn as they are.
export const SearchResultCard = memo(function SearchResultCard({
  result,
  relativePath,
  onOpen,
}: SearchResultCardProps) {
  const { t } = useTranslation();
  const onClick = () => onOpen(result.filePath);
  const count = result.matches.length;
  const [expanded, setExpanded] = useState(count <= ALL_SHOWN_UP_TO);
  const rows = expanded ? result.matches : result.matches.slice(0, COLLAPSED_ROWS);

  return (
    <div className="search-result-card overflow-hidden rounded-md border border-[var(--theme-border-primary)]">
      <button
        type="button"
        className="search-result-header flex w-full items-center gap-2 bg-[var(--theme-bg-secondary)] px-3 py-2 text-left hover:bg-[var(--theme-bg-hover)]"
        onClick={onClick}
      >
        <DocumentIcon size={14} className="text-[var(--theme-text-muted)]" />
        <span className="shrink-0 text-sm font-medium text-[var(--theme-text-primary)]">
          {result.fileName}
        </span>
        <span className="min-w-0 flex-1 truncate text-xs text-[var(--theme-text-muted)]">
          {relativePath}
        </span>
        {count > 0 && (
          <span className="shrink-0 text-xs text-[var(--theme-text-muted)]">
            {t("search.match", { count })}
          </span>
        )}
      </button>
      {rows.map((match, index) => (
        <button
          key={index}
          type="button"
          className="search-result-row flex w-full items-baseline gap-3 border-t border-[var(--theme-border-primary)] px-3 py-1 text-left text-xs text-[var(--theme-text-secondary)] hover:bg-[var(--theme-bg-hover)]"
          onClick={onClick}
        >
          <span className="w-10 shrink-0 text-right font-mono text-[var(--theme-text-muted)]">
            {match.lineNumber}
          </span>
          <MatchLine match={match} />
        </button>
      ))}
      {!expanded && count > COLLAPSED_ROWS && (
        <button
          type="button"
          className="search-show-more w-full border-t border-[var(--theme-border-primary)] px-3 py-1 text-left text-xs text-[var(--theme-accent-text)] hover:bg-[var(--theme-bg-hover)]"
          onClick={() => setExpanded(true)}
        >
          {t("search.showMoreMatches", { count: count - COLLAPSED_ROWS })}
        </button>
      )}
    </div>
  );
});
