import { topLevelNodes } from "./dataTree";
import { boxHeight, layoutDataGraph } from "./graphLayout";

describe("layoutDataGraph", () => {
  it("gives sibling boxes their ids before laying out their children", () => {
    const layout = layoutDataGraph(topLevelNodes({ a: { x: { deep: 1 } }, b: { y: 2 }, c: 3 }));
    // Synthetic root n0; a and b take n1 and n2; a's child x takes n3.
    expect(layout.boxes.n0.node.key).toBe("root");
    expect(layout.boxes.n1.node.key).toBe("a");
    expect(layout.boxes.n2.node.key).toBe("b");
    expect(layout.boxes.n3.node.key).toBe("x");
    expect(layout.boxes.n0.childBoxIds).toEqual(["n1", "n2"]);
    expect(layout.edges).toEqual([
      { fromId: "n0", fromRow: 0, toId: "n1" },
      { fromId: "n1", fromRow: 0, toId: "n3" },
      { fromId: "n0", fromRow: 1, toId: "n2" },
    ]);
  });

  it("places boxes in columns with the fixed gaps and sizes", () => {
    const layout = layoutDataGraph(topLevelNodes({ a: { x: 1, y: 2 }, b: { z: 3 } }));
    const { n0, n1, n2 } = layout.boxes;
    expect([n0.x, n0.y, n0.width, n0.height]).toEqual([40, 40, 160, boxHeight(2)]);
    expect(n0.height).toBe(30 + 52 + 4);
    expect([n1.x, n1.y]).toEqual([40 + 160 + 60, 40]);
    expect(n2.y).toBe(40 + boxHeight(2) + 16);
    expect(layout.totalHeight).toBe(n2.y + n2.height - 40 + 80);
    expect(layout.totalWidth).toBe(n1.x + 160 + 80);
    expect(layout.collapsibleIds).toEqual(["n0", "n1", "n2"]);
  });

  it("uses a single container as the root and a synthetic root otherwise", () => {
    expect(layoutDataGraph(topLevelNodes({ only: { a: 1 } })).boxes.n0.node.key).toBe("only");
    const list = layoutDataGraph(topLevelNodes([{ a: 1 }, { b: 2 }])).boxes.n0;
    expect(list.node).toMatchObject({ key: "root", type: "object", childCount: 2 });
    const empty = layoutDataGraph([]);
    expect(Object.keys(empty.boxes)).toEqual(["n0"]);
    expect(empty.boxes.n0.inlineEntries).toEqual([]);
    expect(empty.collapsibleIds).toEqual([]);
  });

  it("writes inline values in their colours and cuts long strings", () => {
    const thirty = "x".repeat(30);
    const entries = layoutDataGraph(
      topLevelNodes({ s: thirty, l: thirty + "y", n: 5, b: true, z: null, e: [], o: { k: 1 } }),
    ).boxes.n0.inlineEntries;
    expect(entries.map((e) => e.value)).toEqual([
      `"${thirty}"`,
      `"${"x".repeat(27)}..."`,
      "5",
      "true",
      "null",
      "[0]",
      "{1}",
    ]);
    expect(entries.slice(0, 5).map((e) => e.color)).toEqual([
      "var(--data-string, #22863a)",
      "var(--data-string, #22863a)",
      "var(--data-number, #005cc5)",
      "var(--data-boolean, #d73a49)",
      "var(--data-null, #6a737d)",
    ]);
  });

  it("clamps the width to 280", () => {
    const layout = layoutDataGraph(topLevelNodes({ k: "y".repeat(30), m: 1 }));
    expect(layout.boxes.n0.width).toBe(Math.min(280, ("k: ".length + 32) * 7.2 + 24));
    const wide = layoutDataGraph(topLevelNodes({ ["k".repeat(50)]: 1 }));
    expect(wide.boxes.n0.width).toBe(280);
  });
});
