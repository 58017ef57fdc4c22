import { useEffect, useRef, useState } from "react";

// Never "allow-same-origin": the output's scripts run, but can reach neither the page nor its bridge.
export const OUTPUT_SANDBOX = "allow-scripts";
const MIN_HEIGHT = 100;
const MAX_HEIGHT = 400;

// Reports the document's height so the frame can follow it between the two bounds.
const HEIGHT_REPORTER =
  "<script>(function(){function r(){parent.postMessage({notebookOutputHeight:" +
  "document.documentElement.scrollHeight},'*')}addEventListener('load',r);" +
  "if(window.ResizeObserver)new ResizeObserver(r).observe(document.documentElement)})()</script>";

/** An HTML output in its own sandboxed frame. */
export function OutputFrame({ html, title }: { html: string; title: string }) {
  const frame = useRef<HTMLIFrameElement>(null);
  const [height, setHeight] = useState(MIN_HEIGHT);
  useEffect(() => {
    const onMessage = (event: MessageEvent) => {
      if (event.source === null || event.source !== frame.current?.contentWindow) return;
      const reported = (event.data as { notebookOutputHeight?: unknown } | null)
        ?.notebookOutputHeight;
      if (typeof reported !== "number" || !Number.isFinite(reported)) return;
      setHeight(Math.min(MAX_HEIGHT, Math.max(MIN_HEIGHT, Math.ceil(reported))));
    };
    window.addEventListener("message", onMessage);
    return () => window.removeEventListener("message", onMessage);
  }, []);
  return (
    <iframe
      ref={frame}
      className="notebook-html-output block w-full rounded border-0 bg-white"
      style={{ height, minHeight: MIN_HEIGHT, maxHeight: MAX_HEIGHT }}
      sandbox={OUTPUT_SANDBOX}
      srcDoc={html + HEIGHT_REPORTER}
      title={title}
    />
  );
}
