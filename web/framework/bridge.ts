// The bridge the native side injects into the top frame before any page script runs.
// Replies and rejections travel as JSON text, a text value (a file's contents) as the string
// itself in `{ text }`, so a large text is never unescaped here (the bridge gathers a large one
// from pieces first); this module turns them into values.
export interface TavinBridge {
  readonly label: string;
  invoke(cmd: string, argsJson: string): Promise<string | { text: string }>;
  listen(event: string, callback: (payloadJson: string) => void): number;
  unlisten(id: number): void;
  /** Delivers an event to this page's listeners; the number of listeners reached. */
  dispatch(event: string, payloadJson: string): number;
}

declare global {
  interface Window {
    __TAVIN__?: TavinBridge;
  }
}

export function bridge(): TavinBridge {
  const b = window.__TAVIN__;
  if (!b) throw "native bridge unavailable";
  return b;
}
