// The scrolling, themed frame of Markdown and plain text with its centred column.
import {
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type ReactNode,
} from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { resolvableFontList } from "@/shell/theme";
import {
  documentFrameStyle,
  documentMaxWidth,
  paragraphSpacing,
} from "@/shell/theme/documentMeasures";
import { usePrinting, useWholeDocument } from "@/viewers/shared/wholeDocument";
import { estimatedRows, textBlocks, WHOLE_TEXT_CHARS } from "./plainTextBlocks";

export function DocumentFrame({ markdown, children }: { markdown: boolean; children: ReactNode }) {
  const s = useSettingsStore(
    useShallow((st) => ({
      documentMaxWidth: st.documentMaxWidth,
      documentPadding: st.documentPadding,
      paragraphSpacing: st.paragraphSpacing,
      documentZoom: st.documentZoom,
    })),
  );
  const frame = documentFrameStyle(s.documentPadding, s.documentZoom);
  const column: CSSProperties & Record<string, string> = {
    maxWidth: documentMaxWidth(s.documentMaxWidth),
  };
  if (markdown) column["--paragraph-spacing"] = paragraphSpacing(s.paragraphSpacing);
  return (
    <div className="themed-content h-full min-h-0 flex-1 overflow-auto" style={frame}>
      <div className="document-column mx-auto" style={column}>
        {children}
      </div>
    </div>
  );
}

/** The panel's own view of plain text: wrapped, in the document font. */
export function PlainTextView({ content }: { content: string }) {
  const s = useSettingsStore(
    useShallow((st) => ({
      fontFamilyDocument: resolvableFontList(st.fontFamilyDocument, st.customizations?.customCss),
      fontSize: st.fontSize,
      lineHeight: st.lineHeight,
    })),
  );
  const whole = content.length > WHOLE_TEXT_CHARS;
  const area = useRef<HTMLPreElement>(null);
  // The engine leaves blocks out of view out of a copy too.
  useWholeDocument(area, whole ? () => ({ text: content }) : null);
  return (
    <DocumentFrame markdown={false}>
      <pre
        ref={area}
        className="plain-text-view m-0 whitespace-pre-wrap text-inherit [overflow-wrap:anywhere] [word-break:break-word]"
        style={{
          fontFamily: s.fontFamilyDocument,
          fontSize: `${s.fontSize}px`,
          lineHeight: s.lineHeight,
        }}
      >
        {!whole ? content : <TextInBlocks content={content} lineHeight={s.lineHeight} />}
      </pre>
    </DocumentFrame>
  );
}

/** A long text's blocks, each sized by a guess of its rows until it has been laid out once. */
function TextInBlocks({ content, lineHeight }: { content: string; lineHeight: number }) {
  const blocks = useMemo(() => textBlocks(content), [content]);
  const first = useRef<HTMLSpanElement>(null);
  const printing = usePrinting();
  // Characters a row holds, from the column's width and an average character of about half an em.
  const [charsPerRow, setCharsPerRow] = useState(100);
  useLayoutEffect(() => {
    const span = first.current;
    if (!span) return;
    const em = parseFloat(getComputedStyle(span).fontSize) || 16;
    setCharsPerRow(Math.max(20, Math.floor(span.clientWidth / (0.5 * em))));
  }, []);
  return blocks.map((block, i) => (
    <span
      key={i}
      ref={i === 0 ? first : undefined}
      className="block"
      style={
        printing
          ? undefined
          : {
              contentVisibility: "auto",
              containIntrinsicSize: `auto ${estimatedRows(block, charsPerRow) * lineHeight}em`,
            }
      }
    >
      {block.text}
    </span>
  ));
}
