import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SETTLE_IDLE_MS, SETTLE_MAX_MS, TextBinding, type BoundEditor } from "./textBinding";

/**
 * An editor whose text a test types into at a caret; it counts the binding's replacements and
 * whole-text reads. `atOnce` says whether changes are reported at once.
 */
function fakeEditor(text: string, atOnce: () => boolean = () => true) {
  let caret = 0;
  const ed = {
    text: text as string | null,
    replaced: 0,
    reads: 0,
    getValue: () => {
      ed.reads++;
      return ed.text;
    },
    replaceAll: (next: string) => {
      ed.replaced++;
      ed.text = next;
      binding.editorChanged(ed as BoundEditor);
    },
  };
  const reported: string[] = [];
  const binding = new TextBinding(text, { onChange: (t) => reported.push(t), atOnce });
  const type = (s: string) => {
    ed.text = ed.text!.slice(0, caret) + s + ed.text!.slice(caret);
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

  it("reports the text in the file's form, with its mark and mixed line ends", () => {
    const { ed, binding, reported, type } = fakeEditor("\uFEFFa\r\nb\n");
    ed.text = "a\nb\n"; // what the editor holds of it
    type("x");
    expect(reported).toEqual(["\uFEFFxa\r\nb\n"]);
    expect(binding.fileText("a\nb\ny")).toBe("\uFEFFa\r\nb\ny");
    // Its own text coming back, or the file's text as it was, is no change from elsewhere.
    binding.contentChanged(ed, reported[0]!);
    ed.text = "a\nb\n";
    binding.contentChanged(ed, "\uFEFFa\r\nb\n");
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

describe("TextBinding while typing goes on", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("reports the latest text once typing pauses, reading it only then", () => {
    const { ed, reported, type } = fakeEditor("", () => false);
    for (const c of "abc") {
      type(c);
      vi.advanceTimersByTime(SETTLE_IDLE_MS - 1);
    }
    expect(reported).toEqual([]);
    expect(ed.reads).toBe(0);
    vi.advanceTimersByTime(1);
    expect(reported).toEqual(["abc"]);
    expect(ed.reads).toBe(1);
    vi.advanceTimersByTime(SETTLE_MAX_MS);
    expect(reported).toEqual(["abc"]);
  });

  it("reports at the latest after the longest wait while the keys keep coming", () => {
    const { reported, type } = fakeEditor("", () => false);
    const step = SETTLE_IDLE_MS / 2;
    for (let at = 0; at < SETTLE_MAX_MS + step; at += step) {
      type("x");
      vi.advanceTimersByTime(step);
    }
    expect(reported.length).toBe(1);
    expect(reported[0]!.length).toBe(SETTLE_MAX_MS / step);
  });

  it("reports at once when asked to, and on settle whatever is unreported", () => {
    let clean = true;
    const { ed, binding, reported, type } = fakeEditor("", () => clean);
    type("a");
    expect(reported).toEqual(["a"]);
    clean = false;
    type("b");
    type("c");
    binding.settle();
    expect(reported).toEqual(["a", "abc"]);
    binding.settle();
    vi.runAllTimers();
    expect(reported).toEqual(["a", "abc"]);
    // The echoes of both come back late; what was typed meanwhile stays and is reported.
    type("d");
    binding.contentChanged(ed, "a");
    binding.contentChanged(ed, "abc");
    expect(ed.text).toBe("abcd");
    binding.settle();
    expect(reported).toEqual(["a", "abc", "abcd"]);
    expect(ed.replaced).toBe(0);
  });

  it("drops what is unreported when a text from elsewhere replaces it", () => {
    const { ed, binding, reported, type } = fakeEditor("a", () => false);
    type("x");
    binding.contentChanged(ed, "formatted");
    vi.runAllTimers();
    binding.settle();
    expect(ed.text).toBe("formatted");
    expect(reported).toEqual([]);
  });

  it("reports nothing for an editor without a model", () => {
    const { ed, binding, reported, type } = fakeEditor("a", () => false);
    type("x");
    ed.text = null;
    binding.settle();
    expect(reported).toEqual([]);
  });
});
