import { pinPageRoot } from "./pinPageRoot";

describe("pinPageRoot", () => {
  it("puts the root's scroll back at 0 and leaves the panes' scroll alone", () => {
    document.body.innerHTML =
      '<div id="root"><div class="column"><div class="pane"></div></div></div>';
    const column = document.querySelector<HTMLElement>(".column")!;
    const pane = document.querySelector<HTMLElement>(".pane")!;
    const stop = pinPageRoot();
    try {
      for (const el of [column, pane, document.body]) {
        el.scrollTop = 640;
        el.dispatchEvent(new Event("scroll"));
      }
      expect([column.scrollTop, document.body.scrollTop, pane.scrollTop]).toEqual([0, 0, 640]);
    } finally {
      stop();
    }
    column.scrollTop = 5;
    column.dispatchEvent(new Event("scroll"));
    expect(column.scrollTop).toBe(5);
    document.body.innerHTML = "";
  });
});
