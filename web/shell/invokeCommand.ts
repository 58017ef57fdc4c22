// The one way the page's own code calls a native command.
import { invoke, type InvokeArgs } from "@/framework";

/** Options of a call; none are used on this platform yet. */
export type InvokeOptions = Record<string, never>;

/**
 * Calls a program, framework or plugin command. The promise is the bridge's own: a rejection is
 * the bare value the native side sent (a plain string for program commands), never wrapped, since
 * callers tell an Error from a message text.
 */
export function invokeCommand<T = unknown>(
  cmd: string,
  args: InvokeArgs = {},
  _options?: InvokeOptions,
): Promise<T> {
  return invoke<T>(cmd, args);
}
