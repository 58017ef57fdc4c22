import { describe, expect, it } from "vitest";
import { TextBinding, type BoundEditor } from "./textBinding";

/** An editor whose text a test types into at a caret; it counts the binding's replacements. */
function fakeEditor(text: string) {
  let caret = 0;
  const ed = {
    text,
    replaced: 0,
    getValue: () => ed.text,
    replaceAll: (next: string) => {
      ed.replaced++;
      ed.text = next;
      binding.editorChanged(ed as BoundEditor);
    },
  };
  const reported: string[] = [];
  const binding = new TextBinding(text, (t) => reported.push(t));
  const type = (s: string) => {
    ed.text = ed.text.slice(0, caret) + s + ed.text.slice(caret);
    caret += s.length;
    binding.editorChanged(ed);
  };
  return { ed, binding, reported, type };
}

describe("TextBinding", () => {
  it("ignores echoes of its own changes, even late ones, and keeps every key", () => {
    const { ed, binding, reported, type } = fakeEditor("# Notes\n");
    type("m");
    type("o");
    type("r");
    // The tab's text lags: it comes back as the first key's text after the third key.
    binding.contentChanged(ed, reported[0]!);
    binding.contentChanged(ed, reported[1]!);
    type("e");
    binding.contentChanged(ed, reported[3]!);
    expect(ed.text).toBe("more# Notes\n");
    expect(ed.replaced).toBe(0);
  });

  it("skipped echoes do not make a later one count as a change from elsewhere", () => {
    const { ed, binding, reported, type } = fakeEditor("");
    for (const c of "abc") type(c);
    binding.contentChanged(ed, reported[2]!);
    binding.contentChanged(ed, reported[2]!);
    expect(ed.replaced).toBe(0);
  });

  it("writes a text from elsewhere into the editor once, without reporting it back", () => {
    const { ed, binding, reported, type } = fakeEditor("a");
    type("x");
    binding.contentChanged(ed, "reloaded");
    expect(ed.text).toBe("reloaded");
    expect(ed.replaced).toBe(1);
    expect(reported).toEqual(["xa"]);
    // The old echo arriving after the reload is a change from elsewhere again.
    binding.contentChanged(ed, reported[0]!);
    expect(ed.text).toBe("xa");
    expect(ed.replaced).toBe(2);
  });
});
