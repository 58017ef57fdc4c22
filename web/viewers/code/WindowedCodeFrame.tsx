import { useMemo, useRef } from "react";
import { usePrinting, useWholeDocument } from "../shared/wholeDocument";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { lineAt, lineCountOf, plainRows, widestRow, type CodeLines } from "./codeLines";
import { gutterWidthChars } from "./lines";

export interface WindowedCodeFrameProps {
  content: string;
  /** The highlighted rows; without them the text is drawn plain. */
  lines: CodeLines | null;
  language: string;
  fontSize: number;
  lineHeight: number;
  fontFamily: string;
}

/** Space above and below the lines, in pixels (the small view's py-3). */
const PAD = 12;
/**
 * Rows drawn beyond each edge of the view: a quick turn of the wheel scrolls ahead of the next
 * drawing by more than a list's usual margin, which would show blank rows meanwhile.
 */
const OVERSCAN = 80;
/** Rows drawn beyond each edge where long lines are cut: each of those rows is a long one. */
const OVERSCAN_CUT = 20;

const withoutCr = (line: string) => (line.endsWith("\r") ? line.slice(0, -1) : line);

/**
 * A large text's gutter and lines, drawing only the rows near the view: lines never wrap (a long
 * one is cut into rows of its own), so each row is the font size times the line height high, and
 * the spacers stand for the rest.
 */
export function WindowedCodeFrame({
  content,
  lines,
  language,
  fontSize,
  lineHeight,
  fontFamily,
}: WindowedCodeFrameProps) {
  const plain = useMemo(() => plainRows(content), [content]);
  const columns = useMemo(() => widestRow(plain), [plain]);
  const count = lineCountOf(plain);
  const { lineOf } = plain;
  const lineCount = lineOf ? lineOf[count - 1]! + 1 : count;
  // A long line's later rows carry no number of their own.
  const number = (i: number) =>
    !lineOf ? i + 1 : i > 0 && lineOf[i - 1] === lineOf[i] ? "" : lineOf[i]! + 1;
  const rowHeight = fontSize * lineHeight;
  const scroller = useRef<HTMLDivElement>(null);
  const body = useRef<HTMLPreElement>(null);
  const near = useVirtualRows(count, rowHeight, scroller, PAD, lineOf ? OVERSCAN_CUT : OVERSCAN);
  // Paper gets every line, in black anyway: plain text is the cheaper to draw.
  const printing = usePrinting();
  const view = printing ? { start: 0, end: count, padTop: 0, padBottom: 0 } : near;
  const coloured = !printing && lines && lineCountOf(lines) === count ? lines : null;
  useWholeDocument(body, () => ({ text: content }));
  const text = { fontFamily, fontSize: `${fontSize}px`, lineHeight } as const;
  const row = { height: rowHeight } as const;
  const drawn = Array.from({ length: view.end - view.start }, (_, i) => view.start + i);
  const spacer = (height: number) => <span className="block" style={{ height }} />;
  return (
    <div
      ref={scroller}
      onScroll={near.onScroll}
      className="code-frame flex min-h-0 flex-1 overflow-auto bg-[var(--theme-bg-primary)]"
    >
      <div
        className="code-gutter shrink-0 select-none whitespace-pre pr-[1ch] text-right text-[var(--theme-text-muted)]"
        style={{ ...text, paddingBlock: PAD, width: `${gutterWidthChars(lineCount)}ch` }}
        aria-hidden="true"
        data-testid="code-gutter"
      >
        {spacer(view.padTop)}
        {drawn.map((i) => (
          <div key={i} style={row}>
            {number(i)}
          </div>
        ))}
        {spacer(view.padBottom)}
      </div>
      <pre
        ref={body}
        className="code-body m-0 min-w-0 flex-1 pl-2 pr-4"
        style={{ ...text, paddingBlock: PAD }}
      >
        <code
          className={coloured ? `hljs language-${language}` : "block"}
          style={{ minWidth: `${columns}ch` }}
        >
          {spacer(view.padTop)}
          {drawn.map((i) =>
            coloured ? (
              <span
                key={i}
                className="block"
                style={row}
                // Only the highlighter's escaped output, cut into balanced lines, goes through here.
                dangerouslySetInnerHTML={{ __html: lineAt(coloured, i) }}
              />
            ) : (
              <span key={i} className="block" style={row}>
                {withoutCr(lineAt(plain, i))}
              </span>
            ),
          )}
          {spacer(view.padBottom)}
        </code>
      </pre>
    </div>
  );
}
