// A stand-in for the native bridge in page tests.
import type { TavinBridge } from "./bridge";

export type FakeHandler = (args: Record<string, unknown>) => unknown | Promise<unknown>;

export interface FakeBridge {
  calls: { cmd: string; args: Record<string, unknown> }[];
  handlers: Map<string, FakeHandler>;
  emit(event: string, payload: unknown): void;
}

/**
 * Installs a fake bridge. A handler that throws a string rejects the call with that string,
 * as the native side does; a string it returns comes as a text value; an unknown name rejects with "Command NAME not found".
 */
export function installFakeBridge(
  handlers: Record<string, FakeHandler> = {},
  label = "main",
): FakeBridge {
  const listeners = new Map<number, { event: string; cb: (p: string) => void }>();
  let nextId = 1;
  const fake: FakeBridge = {
    calls: [],
    handlers: new Map(Object.entries(handlers)),
    emit(event, payload) {
      for (const l of [...listeners.values()]) if (l.event === event) l.cb(JSON.stringify(payload));
    },
  };
  const b: TavinBridge = {
    label,
    async invoke(cmd, argsJson) {
      const args = JSON.parse(argsJson) as Record<string, unknown>;
      fake.calls.push({ cmd, args });
      const handler = fake.handlers.get(cmd);
      if (!handler) throw JSON.stringify(`Command ${cmd} not found`);
      try {
        const value = await handler(args);
        // As the native side sends a text value: the string itself, not JSON.
        if (typeof value === "string") return { text: value };
        return JSON.stringify(value ?? null);
      } catch (e) {
        throw JSON.stringify(e);
      }
    },
    listen(event, cb) {
      const id = nextId++;
      listeners.set(id, { event, cb });
      return id;
    },
    unlisten(id) {
      listeners.delete(id);
    },
    dispatch(event, payloadJson) {
      const reached = [...listeners.values()].filter((l) => l.event === event);
      for (const l of reached) l.cb(payloadJson);
      return reached.length;
    },
  };
  window.__TAVIN__ = b;
  return fake;
}

export function removeFakeBridge(): void {
  delete window.__TAVIN__;
}
