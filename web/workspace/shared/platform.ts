// Handing things to the desktop: the clipboard and the file manager. Neither shows a failure to
// the user; a failed reveal is logged.
import { revealItemInDir } from "@/framework/opener";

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
    await revealItemInDir([path]);
  } catch (error) {
    console.error("Failed to reveal:", error);
  }
}
