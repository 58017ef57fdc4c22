import { useEffect, useMemo, useState } from "react";
import { plainRows, splitMarkup, type CodeLines } from "./codeLines";
import { highlightCode } from "./highlight";
import HighlightWorker from "./highlight.worker?worker";

interface Result {
  content: string;
  language: string;
  lines: CodeLines | null;
}

// The last result, so leaving edit mode over an unchanged text shows its colours at once.
let kept: Result | null = null;

const matches = (r: Result | null, content: string, language: string): r is Result =>
  r !== null && r.language === language && r.content === content;

function inThread(content: string, language: string): CodeLines | null {
  const { html } = highlightCode(content, language);
  return html === null ? null : splitMarkup(html, plainRows(content));
}

/**
 * A large text's highlighted rows (as `plainRows` cuts it), made by a worker; null (plain text) until they arrive, and
 * for no language. Without workers (tests) they are made here at once.
 */
export function useHighlightedLines(content: string, language: string): CodeLines | null {
  const plain = !language || language === "plaintext";
  const noWorker = typeof Worker === "undefined";
  const [result, setResult] = useState<Result | null>(null);
  const here = useMemo(
    () => (noWorker && !plain ? inThread(content, language) : null),
    [noWorker, plain, content, language],
  );

  useEffect(() => {
    if (plain || noWorker || matches(kept, content, language)) return;
    const worker = new HighlightWorker();
    // Ending the worker also drops a reply still on its way: a newer text never shows old colours.
    const end = () => worker.terminate();
    worker.onmessage = ({ data }: MessageEvent<CodeLines | null>) => {
      end();
      kept = { content, language, lines: data };
      setResult(kept);
    };
    worker.onerror = end;
    worker.postMessage({ content, language });
    return end;
  }, [plain, noWorker, content, language]);

  if (plain) return null;
  if (noWorker) return here;
  if (matches(result, content, language)) return result.lines;
  return matches(kept, content, language) ? kept.lines : null;
}
