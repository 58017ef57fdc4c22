import { monoFontOptions, uiFontOptions } from "./fontOptions";
import { resolvableFontList } from "./fontStack";

describe("resolvableFontList", () => {
  it.each([
    ["Inter, system-ui, -apple-system, sans-serif", "Inter, system-ui, sans-serif"],
    [
      "ui-monospace, SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace",
      "SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace",
    ],
    [
      "system-ui, -apple-system, BlinkMacSystemFont, 'Segoe UI', sans-serif",
      "system-ui, 'Segoe UI', sans-serif",
    ],
    // Case and quotes don't hide a keyword; a comma inside quotes is part of the name.
    ["\"-Apple-System\",UI-SERIF ,  'A, B', serif", "'A, B', serif"],
    // Lists with nothing to drop come back byte for byte.
    ["Georgia,serif", "Georgia,serif"],
    ["'Fira Code'", "'Fira Code'"],
    // Names that only look alike are kept.
    ["apple-system, ui-monospaced, Menlo", "apple-system, ui-monospaced, Menlo"],
    // Nothing but such names: left alone rather than emptied.
    ["-apple-system", "-apple-system"],
    ["ui-monospace, BlinkMacSystemFont", "ui-monospace, BlinkMacSystemFont"],
  ])("%s", (list, expected) => {
    expect(resolvableFontList(list)).toBe(expected);
  });

  it("keeps a real family in every list the settings offer", () => {
    for (const { value } of [...uiFontOptions, ...monoFontOptions]) {
      if (!value) continue;
      const kept = resolvableFontList(value);
      expect(kept).not.toMatch(/-apple-system|BlinkMacSystemFont|ui-monospace/);
      expect(kept.split(",").at(-1)!.trim()).toBe(value.split(",").at(-1)!.trim());
    }
  });
});
