import { render } from "@testing-library/react";
import type { ElementContent, Root } from "hast";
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
});
