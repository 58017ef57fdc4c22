// Events sent from the page through the native side.
import { invoke } from "./index";

/** Sends an event to every window's page. */
export function emit(event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit", { event, payload: payload ?? null });
}

/** Sends an event to the page of the window labelled `target`. */
export function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit_to", { target, event, payload: payload ?? null });
}
