import { render } from "@testing-library/react";
import { CodeViewer } from "./CodeViewer";
import { highlightCode } from "./highlight";
import { ROW_CHARS } from "./codeLines";
import { countLines, gutterWidthChars, LARGE_CODE } from "./lines";

describe("CodeViewer", () => {
  it("sizes the gutter by the digits of the line count", () => {
    expect(gutterWidthChars(countLines("1\n2\n3\n4\n5\n6\n7\n8\n9"))).toBe(4);
    expect(gutterWidthChars(countLines("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"))).toBe(5);
    expect(countLines("")).toBe(1);
    expect(countLines("a\n")).toBe(2);
  });

  it("highlights a known language into escaped markup with the theme classes", () => {
    const { container } = render(
      <CodeViewer content={'const x = "<b>";'} language="javascript" fileName="a.js" />,
    );
    const code = container.querySelector("code")!;
    expect(code.className).toBe("hljs language-javascript");
    expect(code.querySelector(".hljs-keyword")?.textContent).toBe("const");
    expect(container.querySelector("b")).toBeNull();
    expect(container.textContent).toContain("JAVASCRIPT-a.js");
  });

  // Detection compiles every grammar on first use, which is slow on a loaded machine.
  it(
    "falls back to detection for an unknown language and shows plaintext as text",
    { timeout: 60_000 },
    () => {
      expect(highlightCode("def f():\n  return 1", "no-such-lang").html).not.toBeNull();
      expect(highlightCode("x", "plaintext").html).toBeNull();
      expect(highlightCode("x", "").html).toBeNull();
      const { container } = render(
        <CodeViewer
          content={"<img src=x onerror=alert(1)>\nb"}
          language="plaintext"
          fileName="t"
          hideHeader
        />,
      );
      expect(container.querySelector("img")).toBeNull();
      expect(container.querySelector("pre")!.textContent).toBe("<img src=x onerror=alert(1)>\nb");
      expect(container.querySelector("[data-testid=viewer-header]")).toBeNull();
      expect(container.querySelector("[data-testid=code-gutter]")!.textContent).toBe("1\n2");
    },
  );

  it("draws only the lines near the view of a large text, each coloured, numbered alike", () => {
    const line = "const s = `a\nb`; // note\n";
    const content = line.repeat(Math.ceil(LARGE_CODE / line.length) + 1) + "x\ty";
    const count = countLines(content);
    const { container } = render(
      <CodeViewer content={content} language="typescript" fileName="big.ts" />,
    );
    const code = container.querySelector("code")!;
    expect(code.className).toBe("hljs language-typescript");
    expect(code.style.minWidth).toBe("12ch");
    const rows = code.querySelectorAll(":scope > span[style*=height]:not(:empty)");
    const numbers = container.querySelectorAll("[data-testid=code-gutter] > div");
    expect(numbers.length).toBeLessThan(count / 10);
    expect(rows.length).toBe(numbers.length);
    expect([numbers[0]!.textContent, numbers[1]!.textContent]).toEqual(["1", "2"]);
    // The string spans two lines: its second line opens the string's span again.
    expect(rows[1]!.innerHTML).toBe(
      '<span class="hljs-string">b`</span>; <span class="hljs-comment">// note</span>',
    );
  });

  it("draws a line of megabytes in rows of bounded length, numbered once", () => {
    const content = "var a=1;".repeat(LARGE_CODE) + "\nend";
    const { container } = render(
      <CodeViewer content={content} language="javascript" fileName="bundle.min.js" />,
    );
    const rows = [...container.querySelectorAll("code > span[style*=height]:not(:empty)")];
    const drawn = rows.map((r) => r.textContent!.length);
    expect(Math.max(...drawn)).toBe(ROW_CHARS);
    // The rows near the view, not the line: some 110 of its 263 rows in a test's window.
    expect(drawn.length).toBeLessThan(150);
    expect(rows[0]!.querySelector(".hljs-keyword")?.textContent).toBe("var");
    const numbers = [...container.querySelectorAll("[data-testid=code-gutter] > div")];
    expect(numbers.slice(0, 3).map((n) => n.textContent)).toEqual(["1", "", ""]);
    expect(container.querySelector("code")!.style.minWidth).toBe(`${ROW_CHARS}ch`);
  });
});
