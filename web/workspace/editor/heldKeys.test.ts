import { holdKeysForEditor, typeHeldKeys } from "./heldKeys";

function press(init: KeyboardEventInit, target: EventTarget = document.body): KeyboardEvent {
  const event = new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(event);
  return event;
}

function recorder() {
  const done: string[] = [];
  return {
    done,
    target: { type: (t: string) => done.push(t), run: (c: string) => done.push(`<${c}>`) },
  };
}

afterEach(() => {
  typeHeldKeys(recorder().target);
});

describe("keys held for the code editor", () => {
  it("holds typing in order and types it into the editor once, leaving shortcuts and fields alone", () => {
    holdKeysForEditor();
    const pageSaw: string[] = [];
    const listen = (e: KeyboardEvent) => pageSaw.push(e.key);
    window.addEventListener("keydown", listen);
    const field = document.body.appendChild(document.createElement("input"));
    try {
      expect(press({ key: "H", shiftKey: true }).defaultPrevented).toBe(true);
      press({ key: "é" });
      press({ key: " " });
      press({ key: "Enter" });
      press({ key: "Backspace" });
      press({ key: "Unidentified", code: "Tab", shiftKey: true });
      press({ key: "ArrowLeft", shiftKey: true });
      // Not held: shortcuts, Escape, and keys meant for a text field.
      press({ key: "s", code: "KeyS", ctrlKey: true });
      press({ key: "Escape" });
      press({ key: "x" }, field);
      expect(pageSaw).toEqual(["s", "Escape", "x"]);
      const { done, target } = recorder();
      typeHeldKeys(target);
      expect(done).toEqual([
        "H",
        "é",
        " ",
        "\n",
        "<deleteLeft>",
        "<outdent>",
        "<cursorLeftSelect>",
      ]);
      // Holding has ended: the next key reaches the page.
      press({ key: "z" });
      expect(pageSaw).toEqual(["s", "Escape", "x", "z"]);
      typeHeldKeys(target);
      expect(done).toHaveLength(7);
    } finally {
      window.removeEventListener("keydown", listen);
      field.remove();
    }
  });

  it("drops what is held when the editor's pane goes first", () => {
    const drop = holdKeysForEditor();
    press({ key: "a" });
    drop();
    expect(press({ key: "b" }).defaultPrevented).toBe(false);
    const { done, target } = recorder();
    typeHeldKeys(target);
    expect(done).toEqual([]);
  });
});
