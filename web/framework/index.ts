import { bridge } from "./bridge";
import { parseJson } from "./replyText";

export type InvokeArgs = Record<string, unknown>;
export type UnlistenFn = () => void;
export interface NativeEvent<T> {
  event: string;
  payload: T;
}

/**
 * Calls a native command. Fulfilled with the reply value; rejected with the bare rejection
 * value (a plain string for every program command), never with an Error object.
 */
export async function invoke<T = unknown>(cmd: string, args: InvokeArgs = {}): Promise<T> {
  let reply: string | { text: string };
  try {
    reply = await bridge().invoke(cmd, JSON.stringify(args));
  } catch (rejection) {
    throw typeof rejection === "string" ? parseJson(rejection) : rejection;
  }
  if (typeof reply !== "string") return reply.text as T;
  return parseJson(reply) as T;
}

/** Subscribes to a native event; resolves with the function that ends the subscription. */
export async function listen<T = unknown>(
  event: string,
  handler: (event: NativeEvent<T>) => void,
): Promise<UnlistenFn> {
  const b = bridge();
  const id = b.listen(event, (payloadJson) =>
    handler({ event, payload: parseJson(payloadJson) as T }),
  );
  return () => b.unlisten(id);
}

/** The label of the window this page runs in, known before any store is created. */
export function currentWindowLabel(): string {
  return window.__TAVIN__?.label ?? "main";
}

export function isBridgeAvailable(): boolean {
  return window.__TAVIN__ !== undefined;
}
