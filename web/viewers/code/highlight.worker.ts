// Highlights a large text off the page's main thread and cuts the markup into rows there too;
// the page ends the worker when the text is no longer wanted.
import { plainRows, splitMarkup } from "./codeLines";
import { highlightCode } from "./highlight";

onmessage = ({ data }: MessageEvent<{ content: string; language: string }>) => {
  const { html } = highlightCode(data.content, data.language);
  if (html === null) {
    postMessage(null);
    return;
  }
  const lines = splitMarkup(html, plainRows(data.content));
  postMessage(lines, { transfer: [lines.starts.buffer] });
};
