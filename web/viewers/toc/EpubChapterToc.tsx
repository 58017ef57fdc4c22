import { useTranslation } from "react-i18next";
import { useViewerSettings } from "../shared/useViewerSettings";

/** A chapter item of a book's table of contents, as the book viewer reports it. */
export interface EpubTocItem {
  id?: string;
  href: string;
  label: string;
  subitems?: EpubTocItem[];
}

export interface EpubChapterTocProps {
  toc: EpubTocItem[];
  /** The label of the chapter being shown. */
  currentChapter: string;
  onNavigate: (href: string) => void;
}

function Items({
  items,
  depth,
  currentChapter,
  onNavigate,
}: {
  items: EpubTocItem[];
  depth: number;
  currentChapter: string;
  onNavigate: (href: string) => void;
}) {
  return (
    <ul>
      {items.map((item) => {
        const label = item.label.trim();
        const current = label === currentChapter;
        return (
          <li key={item.id ?? item.href}>
            <button
              type="button"
              className={
                "w-full truncate py-1 pr-3 text-left text-sm " +
                (current
                  ? "font-medium text-[var(--theme-accent-text)]"
                  : "text-[var(--theme-text-secondary)] hover:text-[var(--theme-text-primary)]")
              }
              style={{ paddingLeft: 8 + 16 * depth }}
              title={label}
              aria-current={current ? "true" : undefined}
              onClick={() => onNavigate(item.href)}
            >
              {label}
            </button>
            {item.subitems && item.subitems.length > 0 && (
              <Items
                items={item.subitems}
                depth={depth + 1}
                currentChapter={currentChapter}
                onNavigate={onNavigate}
              />
            )}
          </li>
        );
      })}
    </ul>
  );
}

/** The chapters of a book beside the book viewer. */
export function EpubChapterToc({ toc, currentChapter, onNavigate }: EpubChapterTocProps) {
  const { t } = useTranslation("viewers");
  const { tocVisible, tocWidth } = useViewerSettings();
  if (!tocVisible || toc.length === 0) return null;
  return (
    <aside
      className="toc-sidebar h-full shrink-0 select-none overflow-y-auto bg-[var(--theme-bg-primary)] transition-[width] duration-200 ease-in-out"
      style={{ width: tocWidth }}
    >
      <div className="px-4 pb-2 pt-4 text-[0.75rem] font-semibold text-[var(--theme-text-muted)]">
        {t("viewers.epub.tableOfContents")}
      </div>
      <div className="pb-4">
        <Items items={toc} depth={0} currentChapter={currentChapter} onNavigate={onNavigate} />
      </div>
    </aside>
  );
}
