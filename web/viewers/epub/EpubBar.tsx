// The bar of a book: its title and the chapter buttons.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { ChevronLeftIcon, ChevronRightIcon } from "@/shell/ui/icons";
import type { EpubChapterState } from "./EpubViewer";

function ChapterButton(p: {
  title: string;
  disabled: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className="rounded p-1 text-[var(--theme-text-secondary)] hover:bg-[var(--theme-bg-hover)] disabled:opacity-40 disabled:hover:bg-transparent"
      title={p.title}
      disabled={p.disabled}
      onClick={p.onClick}
    >
      {p.children}
    </button>
  );
}

export function EpubBar({
  title,
  chapter,
  onPrev,
  onNext,
}: {
  title: string;
  chapter: EpubChapterState;
  onPrev: () => void;
  onNext: () => void;
}) {
  const { t } = useTranslation();
  return (
    <div className="epub-bar flex h-[40px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm text-[var(--theme-text-primary)]">
      <span className="min-w-0 flex-1 truncate font-medium">{title}</span>
      <ChapterButton
        title={t("viewers.epub.previousChapter")}
        disabled={chapter.atStart}
        onClick={onPrev}
      >
        <ChevronLeftIcon size={16} />
      </ChapterButton>
      <span className="hidden max-w-[240px] truncate text-xs text-[var(--theme-text-muted)] md:inline">
        {chapter.currentChapter}
      </span>
      <ChapterButton
        title={t("viewers.epub.nextChapter")}
        disabled={chapter.atEnd}
        onClick={onNext}
      >
        <ChevronRightIcon size={16} />
      </ChapterButton>
    </div>
  );
}
