import { useMemo, useRef } from "react";
import { useWholeDocument } from "../shared/wholeDocument";
import { countLines, gutterWidthChars } from "./lines";

export interface CodeFrameProps {
  content: string;
  /** Escaped highlighter markup; without it the text is rendered as text. */
  html: string | null;
  language: string;
  fontSize: number;
  lineHeight: number;
  fontFamily: string;
}

/** Line numbers beside one preformatted block; no highlighter code lives here. */
export function CodeFrame({
  content,
  html,
  language,
  fontSize,
  lineHeight,
  fontFamily,
}: CodeFrameProps) {
  const lineCount = useMemo(() => countLines(content), [content]);
  const numbers = useMemo(() => {
    const out: string[] = new Array(lineCount);
    for (let i = 0; i < lineCount; i++) out[i] = String(i + 1);
    return out.join("\n");
  }, [lineCount]);
  const text = { fontFamily, fontSize: `${fontSize}px`, lineHeight } as const;
  const body = useRef<HTMLPreElement>(null);
  useWholeDocument(body, null);
  return (
    <div className="code-frame flex min-h-0 flex-1 overflow-auto bg-[var(--theme-bg-primary)]">
      <div
        className="code-gutter shrink-0 select-none whitespace-pre py-3 pr-[1ch] text-right text-[var(--theme-text-muted)]"
        style={{ ...text, width: `${gutterWidthChars(lineCount)}ch` }}
        aria-hidden="true"
        data-testid="code-gutter"
      >
        {numbers}
      </div>
      <pre ref={body} className="code-body m-0 min-w-0 flex-1 py-3 pl-2 pr-4" style={text}>
        {html !== null ? (
          <code
            className={`hljs language-${language}`}
            // Only the highlighter's escaped output goes through here.
            dangerouslySetInnerHTML={{ __html: html }}
          />
        ) : (
          <code>{content}</code>
        )}
      </pre>
    </div>
  );
}
