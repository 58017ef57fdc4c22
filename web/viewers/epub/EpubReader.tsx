// A book as the reader sees it: its bar, its chapter list and the book itself. What the book
// reports (title, chapters, where the reader is) is kept here, for the book being shown.
import { lazy, useRef, useState } from "react";
import { LoadedViewer } from "@/viewers/shared/LoadedViewer";
import { EpubChapterToc, type EpubTocItem } from "@/viewers/toc/EpubChapterToc";
import { TocBeside } from "@/viewers/toc/TocBeside";
import type { SourceViewerProps } from "@/viewers/viewerContracts";
import { EpubBar } from "./EpubBar";
import type { EpubChapterState, EpubViewerHandle } from "./EpubViewer";

// epub.js is large: the book loads on first use, while the bar and the list show at once.
const EpubViewer = lazy(() => import("./EpubViewer").then((m) => ({ default: m.EpubViewer })));

interface BookReport {
  /** The book the report is about. */
  src: string;
  title: string;
  toc: EpubTocItem[];
  chapter: EpubChapterState;
}

// Nothing to turn to until the book says where the reader is: a book that never opens (a
// damaged one) leaves both chapter buttons off.
const unread = (src: string): BookReport => ({
  src,
  title: "",
  toc: [],
  chapter: { currentChapter: "", atStart: true, atEnd: true },
});

export function EpubReader({ src, fileName }: SourceViewerProps) {
  const [kept, setKept] = useState<BookReport>(() => unread(src));
  const viewer = useRef<EpubViewerHandle | null>(null);
  // Another book starts with nothing reported.
  const report = kept.src === src ? kept : unread(src);
  const reported = (part: Partial<BookReport>) =>
    setKept((r) => ({ ...(r.src === src ? r : unread(src)), ...part }));

  return (
    <>
      <EpubBar
        title={report.title || fileName}
        chapter={report.chapter}
        onPrev={() => viewer.current?.prev()}
        onNext={() => viewer.current?.next()}
      />
      <TocBeside
        toc={
          <EpubChapterToc
            toc={report.toc}
            currentChapter={report.chapter.currentChapter}
            onNavigate={(href) => viewer.current?.displayChapter(href)}
          />
        }
      >
        <div className="min-w-0 flex-1 overflow-hidden">
          <LoadedViewer fileName={fileName} content={src}>
            <EpubViewer
              ref={viewer}
              src={src}
              fileName={fileName}
              onTocLoad={(toc) => reported({ toc })}
              onBookTitle={(title) => reported({ title })}
              onChapterChange={(chapter) => reported({ chapter })}
            />
          </LoadedViewer>
        </div>
      </TocBeside>
    </>
  );
}
