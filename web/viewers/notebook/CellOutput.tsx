import { outputView, type NotebookValue } from "./notebook";
import { OutputFrame } from "./OutputFrame";

export function CellOutput({ output, index }: { output: NotebookValue; index: number }) {
  const view = outputView(output);
  switch (view.kind) {
    case "error":
      return (
        <pre className="notebook-error-output overflow-x-auto font-mono whitespace-pre text-sm text-[#dc2626]">
          {view.text}
        </pre>
      );
    case "image":
      return (
        <img className="notebook-image-output max-w-full self-start" src={view.src} alt="Output" />
      );
    case "html":
      return <OutputFrame html={view.html} title={`Output ${index}`} />;
    case "text":
      return (
        <pre className="notebook-text-output overflow-x-auto font-mono whitespace-pre text-sm">
          {view.text}
        </pre>
      );
    case "none":
      return null;
  }
}
