// The found files, drawn a page at a time as the list scrolls towards its end: a full reply of
// 500 files with their lines is too much to draw at once.
import { useEffect, useRef, useState, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { openFile } from "@/workspace/tabs/fileTabActions";
import { SearchResultCard } from "./SearchResultCard";
import { resultRelativePath, SEARCH_FILE_LIMIT, type FileSearchResult } from "./searchRequest";

export const FIRST_PAGE = 50;
export const NEXT_PAGE = 100;
/** How far below the visible part the next page is already drawn. */
const LOOK_AHEAD = "800px";

export function ResultList({
  results,
  folder,
  scrollRef,
}: {
  results: FileSearchResult[];
  folder: string | null;
  scrollRef: RefObject<HTMLElement | null>;
}) {
  const { t } = useTranslation();
  const [shown, setShown] = useState(FIRST_PAGE);
  const sentinel = useRef<HTMLDivElement | null>(null);
  const more = shown < results.length;

  useEffect(() => {
    const el = sentinel.current;
    if (!more || !el) return;
    // Without an observer there is no telling what is seen: everything is drawn.
    if (typeof IntersectionObserver === "undefined") {
      setShown(results.length);
      return;
    }
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((e) => e.isIntersecting)) setShown((n) => n + NEXT_PAGE);
      },
      { root: scrollRef.current, rootMargin: `0px 0px ${LOOK_AHEAD} 0px` },
    );
    observer.observe(el);
    return () => observer.disconnect();
  }, [more, shown, results.length, scrollRef]);

  return (
    <div className="flex flex-col gap-2">
      <div className="search-count text-xs text-[var(--theme-text-muted)]">
        {results.length >= SEARCH_FILE_LIMIT
          ? t("search.filesCapped", { count: SEARCH_FILE_LIMIT })
          : t("search.filesFound", { count: results.length })}
      </div>
      {results.slice(0, shown).map((result, index) => (
        <SearchResultCard
          key={`${index}:${result.filePath}`}
          result={result}
          relativePath={resultRelativePath(result.filePath, folder)}
          onClick={() => void openFile(result.filePath)}
        />
      ))}
      {more && <div ref={sentinel} className="search-more-sentinel h-[1px]" />}
    </div>
  );
}
