import type { editor } from "monaco-editor";
import { collectEarlyKeys, earlyKey, replayKeys } from "./earlyKeys";

const press = (target: EventTarget, init: KeyboardEventInit) => {
  const e = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(e);
  return e;
};

describe("keys typed while the editor loads", () => {
  it.each([
    [{ key: "a" }, "a"],
    [{ key: "A", shiftKey: true }, "A"],
    [{ key: " " }, " "],
    [{ key: "é" }, "é"],
    [{ key: "😀" }, "😀"],
    [{ key: "Enter" }, "\n"],
    [{ key: "Tab" }, "\t"],
    [{ key: "Backspace" }, "\b"],
    // Shortcuts go to their handlers; keys that type nothing are not kept.
    [{ key: "s", ctrlKey: true }, null],
    [{ key: "e", altKey: true }, null],
    [{ key: "Tab", shiftKey: true }, null],
    [{ key: "Escape" }, null],
    [{ key: "ArrowLeft" }, null],
    [{ key: "Shift", shiftKey: true }, null],
    [{ key: "Dead" }, null],
    [{ key: "a", isComposing: true }, null],
  ] as const)("%o is kept as %j", (init, kept) => {
    expect(earlyKey(new KeyboardEvent("keydown", init))).toBe(kept);
  });

  it("keeps the keys in order, stops them reaching the page, and leaves fields and shortcuts alone", () => {
    const button = document.body.appendChild(document.createElement("button"));
    const field = document.body.appendChild(document.createElement("input"));
    const clicks = vi.fn();
    button.addEventListener("click", clicks);
    const seen = vi.fn();
    window.addEventListener("keydown", seen);
    const early = collectEarlyKeys();

    // The pencil button keeps the focus after its click: Enter and Space must not press it again.
    expect(press(button, { key: "H", shiftKey: true }).defaultPrevented).toBe(true);
    expect(press(button, { key: "Enter" }).defaultPrevented).toBe(true);
    press(document.body, { key: " " });
    press(document.body, { key: "Backspace" });
    expect(press(field, { key: "x" }).defaultPrevented).toBe(false);
    expect(press(document.body, { key: "s", ctrlKey: true }).defaultPrevented).toBe(false);
    expect(seen.mock.calls.map(([e]) => (e as KeyboardEvent).key)).toEqual(["x", "s"]);
    expect(clicks).not.toHaveBeenCalled();

    expect(early.take()).toEqual(["H", "\n", " ", "\b"]);
    // Once taken, keys go their normal way again.
    expect(press(document.body, { key: "z" }).defaultPrevented).toBe(false);
    expect(early.take()).toEqual([]);
    window.removeEventListener("keydown", seen);
    button.remove();
    field.remove();
  });

  it("types each key through the editor's own typing commands", () => {
    const trigger = vi.fn();
    replayKeys({ trigger } as unknown as editor.ICodeEditor, ["a", "\n", "\t", "\b", "("]);
    expect(trigger.mock.calls).toEqual([
      ["keyboard", "type", { text: "a" }],
      ["keyboard", "type", { text: "\n" }],
      ["keyboard", "tab", null],
      ["keyboard", "deleteLeft", null],
      ["keyboard", "type", { text: "(" }],
    ]);
  });
});
