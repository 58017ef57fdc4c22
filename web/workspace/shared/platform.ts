// Handing things to the desktop: the clipboard and the file manager. Neither reports a failure.
import { invokeCommand } from "@/shell/invokeCommand";

export async function copyText(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Nothing is shown when the clipboard refuses.
  }
}

/** Shows the file or folder in the system's file manager. */
export async function revealInFileManager(path: string): Promise<void> {
  try {
    await invokeCommand("plugin:opener|reveal_item_in_dir", { paths: [path] });
  } catch {
    // Nothing is shown when it cannot be revealed.
  }
}
