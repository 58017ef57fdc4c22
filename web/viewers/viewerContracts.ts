// The properties of the viewers the panel loads on demand and that take more than the text.
import type { Ref } from "react";
import type { EpubTocItem } from "@/viewers/toc/EpubChapterToc";

export interface SourceViewerProps {
  /** The file as a data URL. */
  src: string;
  fileName: string;
}

/** What the panel calls on the book viewer. */
export interface EpubViewerHandle {
  prev(): void;
  next(): void;
  displayChapter(href: string): void;
}

export interface EpubChapterState {
  currentChapter: string;
  atStart: boolean;
  atEnd: boolean;
}

export interface EpubViewerProps extends SourceViewerProps {
  ref?: Ref<EpubViewerHandle>;
  onTocLoad?: (toc: EpubTocItem[]) => void;
  onBookTitle?: (title: string) => void;
  onChapterChange?: (state: EpubChapterState) => void;
}
