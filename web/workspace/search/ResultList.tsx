// The found files, drawn as far as the view reaches, then more as the list scrolls towards its
// end: a full reply of 500 files with their lines is too much to draw at once, and the first
// frame should hold only what is seen.
import { memo, useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { openFile } from "@/workspace/tabs/fileTabActions";
import { SearchResultCard } from "./SearchResultCard";
import { resultRelativePath, SEARCH_FILE_LIMIT, type FileSearchResult } from "./searchRequest";

/** Cards drawn first, before it is known how many the view holds. */
export const FIRST_CARDS = 4;
/** Cards added at a time as the list scrolls towards its end. */
export const BATCH = 4;
/** How far below the visible part further cards are already drawn, a batch a frame. */
const LOOK_AHEAD = "800px";

const open = (filePath: string) => void openFile(filePath);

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
  const [shown, setShown] = useState(FIRST_CARDS);
  const list = useRef<HTMLDivElement | null>(null);
  const sentinel = useRef<HTMLDivElement | null>(null);
  const more = shown < results.length;
  const cut = results.some((r) => r.truncated === true);

  // Before the frame is painted: while the end of the list is in view, as many more cards as
  // the drawn ones say will fill it.
  useLayoutEffect(() => {
    const el = sentinel.current;
    const view = scrollRef.current;
    if (!more || !el || !list.current || !view) return;
    const end = el.getBoundingClientRect().top;
    const room = view.getBoundingClientRect().bottom - end;
    if (room <= 0) return;
    const perCard = (end - list.current.getBoundingClientRect().top) / shown;
    setShown((n) => n + (perCard > 0 ? Math.ceil(room / perCard) : BATCH));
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
    <div ref={list} className="flex flex-col gap-2">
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
          onOpen={open}
        />
      ))}
      {more && <div ref={sentinel} className="search-more-sentinel h-[1px]" />}
    </div>
  );
});
