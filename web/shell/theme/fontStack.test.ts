import { monoFontOptions, uiFontOptions } from "./fontOptions";
import { offeredFontFamilies, resolvableFontList } from "./fontStack";
import { forgetUnresolvedFamilies } from "./unresolvedFamilies";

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

describe("resolvableFontList with the families the program found missing", () => {
  afterEach(() => {
    delete (window as { __TAVIN_UNRESOLVED_FONTS__?: unknown }).__TAVIN_UNRESOLVED_FONTS__;
    forgetUnresolvedFamilies();
  });
  const told = (names: unknown) => {
    Object.assign(window, { __TAVIN_UNRESOLVED_FONTS__: names });
    forgetUnresolvedFamilies();
  };

  it.each([
    // The default lists: what the web view would pass over goes, the keywords stay.
    ["Inter, system-ui, -apple-system, sans-serif", "", "sans-serif"],
    [
      "ui-monospace, SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace",
      "",
      "SFMono-Regular, monospace",
    ],
    // A family the machine has is kept, whatever its case in the list.
    ["'Roboto', 'Helvetica Neue', Arial, sans-serif", "", "'Roboto', Arial, sans-serif"],
    // A family the user's CSS names may be a face of their own: kept.
    [
      "Inter, system-ui, -apple-system, sans-serif",
      "@font-face { font-family: 'INTER'; src: url(data:font/woff2;base64,AAAA); }",
      "Inter, sans-serif",
    ],
    // A list the user typed keeps every family as written.
    ["Inter, Menlo, monospace", "", "Inter, Menlo, monospace"],
  ])("%s (css %j)", (list, css, expected) => {
    told(["inter", "System-UI", "Menlo", "Consolas", "SF Mono", "Helvetica Neue"]);
    expect(resolvableFontList(list, css)).toBe(expected);
  });

  it("keeps every family when the program told nothing usable", () => {
    for (const names of [undefined, "Inter", [1, null]]) {
      told(names);
      expect(resolvableFontList("Inter, system-ui, -apple-system, sans-serif")).toBe(
        "Inter, system-ui, sans-serif",
      );
    }
  });

  it("asks about every family the offered lists name, and about nothing else", () => {
    const asked = offeredFontFamilies();
    expect(new Set(asked.map((n) => n.toLowerCase())).size).toBe(asked.length);
    for (const { value } of [...uiFontOptions, ...monoFontOptions]) {
      for (const entry of value ? value.split(",") : []) {
        const name = entry.trim().replace(/^['"]|['"]$/g, "");
        const keyword = /^(serif|sans-serif|monospace|-apple-system|BlinkMacSystemFont|ui-.*)$/;
        expect(asked.includes(name)).toBe(!keyword.test(name));
      }
    }
  });
});
