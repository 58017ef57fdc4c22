// The found files, drawn as far as the view reaches, then more as the list scrolls towards its
// end: a full reply of 500 files with their lines is too much to draw at once, and the first
// frame should hold only what is seen.
import { memo, useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { openFile } from "@/workspace/tabs/fileTabActions";
import { SearchResultCard } from "./SearchResultCard";
import { resultRelativePath, SEARCH_FILE_LIMIT, type FileSearchResult } from "./searchRequest";

/** Cards added at a time: before the first frame until the view is full, later as it scrolls. */
export const BATCH = 12;
/** How far below the visible part further cards are already drawn, a batch a frame. */
const LOOK_AHEAD = "800px";

export const ResultList = memo(function ResultList({
  results,
  folder,
  scrollRef,
}: {
  results: FileSearchResult[];
  folder: string | null;
  scrollRef: RefObject<HTMLElement | null>;
}) {
  const { t } = useTranslation();
  const [shown, setShown] = useState(BATCH);
  const sentinel = useRef<HTMLDivElement | null>(null);
  const more = shown < results.length;
  const cut = results.some((r) => r.truncated === true);

  // Before the frame is painted: one more batch while the end of the list is still in view.
  useLayoutEffect(() => {
    const el = sentinel.current;
    const view = scrollRef.current;
    if (!more || !el || !view) return;
    if (el.getBoundingClientRect().top < view.getBoundingClientRect().bottom) {
      setShown((n) => n + BATCH);
    }
  }, [more, shown, scrollRef]);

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
        if (entries.some((e) => e.isIntersecting)) setShown((n) => n + BATCH);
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
      {cut && (
        <div role="status" className="search-cut text-xs text-[var(--theme-warning)]">
          {t("search.replyCut")}
        </div>
      )}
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
});
