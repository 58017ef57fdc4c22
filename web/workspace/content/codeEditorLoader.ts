// The code editor's script, the largest of the page. It loads on first use or once the page is
// idle, whichever comes first, and makes one editor out of sight then, so that the first Ctrl+E
// finds it ready; until the editor is there edit mode holds the keys typed (see heldKeys.ts).
import { whenPageIdle } from "@/viewers/markdown/loadAhead";
import { moduleLoader } from "./moduleLoader";

const codeEditor = moduleLoader(() => import("@/workspace/editor/MonacoEditor"));

/** The code editor's module, null until it has loaded; loading it starts here. */
export const useCodeEditorModule = codeEditor.useModule;

whenPageIdle(
  () =>
    void codeEditor.load().then(
      // In a task of its own: the module's evaluation alone holds the thread long enough.
      (m) => setTimeout(() => m.warmUpEditor(), 0),
      () => undefined,
    ),
);
