// The search tab: a query with its options, and the files of the open folder that match.
import { useEffect, useRef, useState, type KeyboardEvent, type RefObject } from "react";
import { flushSync } from "react-dom";
import { useTranslation } from "react-i18next";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { SearchIcon, Spinner } from "@/shell/ui/icons";
import { ResultList } from "./ResultList";
import {
  extensionList,
  rejectionText,
  type FileSearchResult,
  type SearchOptions,
} from "./searchRequest";

const FOCUS_DELAY_MS = 50;

const fieldClass =
  "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-2 py-1.5 text-sm text-[var(--theme-text-primary)] outline-none focus:border-[var(--theme-accent-primary)]";

export function SearchPanel() {
  const { t } = useTranslation();
  const selectedFolder = useAppStore((s) => s.selectedFolder);
  const pendingSearchQuery = useAppStore((s) => s.pendingSearchQuery);
  const clearPendingSearchQuery = useAppStore((s) => s.clearPendingSearchQuery);
  const filter = useProjectsStore((s) =>
    selectedFolder
      ? (s.projects.find((p) => p.path === selectedFolder)?.fileTypeFilter ?? null)
      : null,
  );

  const [query, setQuery] = useState("");
  const [results, setResults] = useState<FileSearchResult[]>([]);
  const [searching, setSearching] = useState(false);
  const [searched, setSearched] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [caseSensitive, setCaseSensitive] = useState(false);
  const [regex, setRegex] = useState(false);
  const [extensionsText, setExtensionsText] = useState("");
  const [folderText, setFolderText] = useState("");

  const input = useRef<HTMLInputElement>(null);
  const scroll = useRef<HTMLDivElement>(null);
  const latestSearch = useRef(0);
  const tookQuery = useRef(false);
  const focusTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    input.current?.focus();
    return () => clearTimeout(focusTimer.current);
  }, []);

  useEffect(() => {
    if (pendingSearchQuery === null) {
      tookQuery.current = false;
      return;
    }
    if (tookQuery.current) return;
    tookQuery.current = true;
    setQuery(pendingSearchQuery);
    clearPendingSearchQuery();
    clearTimeout(focusTimer.current);
    focusTimer.current = setTimeout(() => input.current?.focus(), FOCUS_DELAY_MS);
  }, [pendingSearchQuery, clearPendingSearchQuery]);

  const search = async () => {
    const trimmed = query.trim();
    if (!selectedFolder || trimmed === "") return;
    // Only the newest search may set what the panel shows.
    const id = ++latestSearch.current;
    setSearching(true);
    setSearched(true);
    setError(null);
    const options: SearchOptions = {
      caseSensitive,
      regex,
      extensionFilter: extensionList(extensionsText, filter),
      folderFilter: folderText,
    };
    let found: FileSearchResult[] = [];
    let failed: string | null = null;
    try {
      found = await invokeCommand<FileSearchResult[]>("search_files", {
        path: selectedFolder,
        query: trimmed,
        options,
      });
    } catch (failure) {
      failed = rejectionText(failure);
    }
    if (id !== latestSearch.current) return;
    // Drawn in this task: left to the scheduler, the results could wait behind a frame.
    flushSync(() => {
      setResults(found);
      setError(failed);
      setSearching(false);
    });
  };

  const onQueryKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Enter") void search();
  };
  const canSearch = !searching && query.trim() !== "";

  return (
    <div className="search-panel flex h-full min-h-0 flex-col bg-[var(--theme-bg-primary)]">
      <div className="flex flex-col gap-2 border-b border-[var(--theme-border-primary)] p-3">
        <div className="flex gap-2">
          <input
            ref={input}
            className={`${fieldClass} min-w-0 flex-1`}
            type="text"
            value={query}
            placeholder={t("search.placeholder")}
            onChange={(e) => setQuery(e.target.value)}
            onKeyDown={onQueryKey}
          />
          <button
            type="button"
            className={`search-button rounded px-4 py-1.5 text-sm font-medium ${
              canSearch
                ? "cursor-pointer bg-[var(--theme-accent-primary)] text-[var(--theme-text-on-accent,#fff)]"
                : "cursor-default bg-[var(--theme-bg-tertiary)] text-[var(--theme-text-muted)]"
            }`}
            disabled={!canSearch}
            onClick={() => void search()}
          >
            {searching ? t("search.searching") : t("search.searchButton")}
          </button>
        </div>
        <div className="flex flex-wrap items-center gap-3 text-xs text-[var(--theme-text-secondary)]">
          <label className="flex cursor-pointer items-center gap-1">
            <input
              type="checkbox"
              checked={caseSensitive}
              onChange={(e) => setCaseSensitive(e.target.checked)}
            />
            {t("search.caseSensitive")}
          </label>
          <label className="flex cursor-pointer items-center gap-1">
            <input type="checkbox" checked={regex} onChange={(e) => setRegex(e.target.checked)} />
            {t("search.regex")}
          </label>
          <input
            className={`${fieldClass} w-48 text-xs`}
            type="text"
            value={extensionsText}
            placeholder={t("search.extensionsPlaceholder")}
            onChange={(e) => setExtensionsText(e.target.value)}
          />
          <input
            className={`${fieldClass} w-48 text-xs`}
            type="text"
            value={folderText}
            placeholder={t("search.folderFilterPlaceholder")}
            onChange={(e) => setFolderText(e.target.value)}
          />
        </div>
      </div>
      <div ref={scroll} className="search-results min-h-0 flex-1 overflow-y-auto p-3">
        <ResultArea
          searched={searched}
          searching={searching}
          error={error}
          results={results}
          query={query}
          folder={selectedFolder}
          scrollRef={scroll}
        />
      </div>
    </div>
  );
}

function ResultArea({
  searched,
  searching,
  error,
  results,
  query,
  folder,
  scrollRef,
}: {
  searched: boolean;
  searching: boolean;
  error: string | null;
  results: FileSearchResult[];
  query: string;
  folder: string | null;
  scrollRef: RefObject<HTMLElement | null>;
}) {
  const { t } = useTranslation();
  const centred = "flex h-full flex-col items-center justify-center gap-3 text-center";
  if (!searched) {
    return (
      <div className={`${centred} text-[var(--theme-text-muted)]`}>
        <SearchIcon size={48} className="opacity-50" />
        <p className="text-sm">{t("search.hint")}</p>
      </div>
    );
  }
  if (searching) {
    return (
      <div className={`${centred} text-[var(--theme-text-muted)]`}>
        <Spinner size={24} />
      </div>
    );
  }
  if (error !== null) {
    return (
      <div className={`${centred} search-error text-sm text-[var(--theme-error)]`}>{error}</div>
    );
  }
  if (results.length === 0) {
    return (
      <div className={`${centred} text-sm text-[var(--theme-text-muted)]`}>
        {t("search.noResults", { query })}
      </div>
    );
  }
  return <ResultList results={results} folder={folder} scrollRef={scrollRef} />;
}
