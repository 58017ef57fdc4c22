// The file-type dialog made and laid out once, unseen, soon after the page is ready: the first
// real one, drawn in the task the folder's scan answers in, then runs code the engine has run
// before and meets style rules it has met (the first one took twice as long to make).
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { FileTypeFilterDialog } from "./FileTypeFilterDialog";
import type { FolderFileTypes } from "./useFolderSelection";

// Every kind of entry the dialog draws: several groups, one of them in two columns, a type
// without an extension, one file and many.
const SAMPLE: FolderFileTypes = {
  extensions: ["md", "png", "ts", "tsx", "py", "rs", "go", "json", "csv", ""].map(
    (extension, i) => ({
      extension,
      count: i + 1,
    }),
  ),
};

const ignore = () => {};
let done = false;

export function warmUpFileTypeDialog(): void {
  if (done) return;
  done = true;
  const host = document.createElement("div");
  host.setAttribute("aria-hidden", "true");
  host.style.cssText = "visibility:hidden;pointer-events:none";
  const root = createRoot(host);
  // In and out within one task, so nothing that looks for a dialog ever finds this one.
  document.body.append(host);
  try {
    flushSync(() =>
      root.render(
        <FileTypeFilterDialog isOpen onClose={ignore} onConfirm={ignore} scanResult={SAMPLE} />,
      ),
    );
    void host.offsetHeight;
  } catch {
    // Only a warm-up: the real dialog reports its own failures.
  } finally {
    root.unmount();
    host.remove();
  }
}
