// The commands fail in the native side's words, "Failed to ACTION: REASON" (a plain string). The
// page names such a failure in its own words and keeps the reason the system gave.

const NATIVE =
  /^Failed to (read file|write file|build tree|extract (?:zip|tar\.gz|tar\.bz2))(?:$|:\s*)/;

export interface NativeFailure {
  action: string;
  /** What follows the action; "" when nothing does. */
  reason: string;
}

/** The action and the reason of a command's rejection; null for any other text. */
export function nativeFailure(text: string): NativeFailure | null {
  const m = NATIVE.exec(text);
  return m ? { action: m[1]!, reason: text.slice(m[0].length) } : null;
}

/**
 * The error object's message; else the fixed text followed by the reason a command rejected with
 * (a plain string), so "Failed to save file: No space left on device" says why. A refused tree
 * keeps its own words.
 */
export function failureText(error: unknown, fixed: string): string {
  if (error instanceof Error) return error.message;
  if (typeof error !== "string") return fixed;
  const native = nativeFailure(error);
  const reason = (native && native.action !== "build tree" ? native.reason : error).trim();
  return reason === "" || reason === fixed ? fixed : `${fixed}: ${reason}`;
}
