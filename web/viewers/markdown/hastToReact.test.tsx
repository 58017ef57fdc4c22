import { render } from "@testing-library/react";
import type { ElementContent, Root } from "hast";
import { wholeMarkdown } from "./chunkPipeline";
import { hastToReact } from "./hastToReact";

const formula = (inner: ElementContent[]): Root => ({
  type: "root",
  children: [
    {
      type: "element",
      tagName: "span",
      properties: { className: ["katex"] },
      children: [
        {
          type: "element",
          tagName: "span",
          properties: { style: "height:1em;" },
          children: inner,
        },
      ],
    },
  ],
});

describe("a formula drawn", () => {
  it("goes in as its HTML, text escaped, unless it holds an element drawn by a component", () => {
    const text = render(<>{hastToReact(formula([{ type: "text", value: "<b>x</b>" }]), {})}</>);
    expect(text.container.innerHTML).toBe(
      '<span class="katex"><span style="height:1em;">&lt;b&gt;x&lt;/b&gt;</span></span>',
    );
    const link = formula([
      { type: "element", tagName: "a", properties: { href: "#x" }, children: [] },
    ]);
    const drawn = render(<>{hastToReact(link, { a: () => <i>own</i> })}</>);
    expect(drawn.container.querySelector(".katex i")?.textContent).toBe("own");
  });

  it.each([
    ["a formula's text", "$\\text{<img src=x onerror=alert(1)>}$"],
    [
      "a document's own span of the formula's class",
      '<span class="katex"><img src="x.png" onerror="alert(1)"></span>',
    ],
  ])("makes no element of %s that the page would not have made", (_, markdown) => {
    const shown = render(<>{hastToReact(wholeMarkdown(markdown), { img: () => <i>image</i> })}</>);
    expect(shown.container.querySelector("[onerror]")).toBeNull();
    expect(shown.container.querySelectorAll("img")).toHaveLength(0);
  });
});
