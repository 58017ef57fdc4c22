import { render } from "@testing-library/react";
import {
  ICON_NAMES,
  getIconStylePack,
  iconStylePackOptions,
  iconStylePacks,
} from "./iconStylePacks";

describe("icon style packs", () => {
  it("lists the five packs in order; an unknown id gives classic", () => {
    expect(iconStylePackOptions).toEqual([
      { value: "classic", label: "Classic" },
      { value: "material", label: "Material" },
      { value: "vscode", label: "VSCode" },
      { value: "minimal", label: "Minimal" },
      { value: "outlined", label: "Outlined" },
    ]);
    expect(getIconStylePack("nope").id).toBe("classic");
    expect(getIconStylePack("minimal").id).toBe("minimal");
  });

  it("draws every icon at 24 x 24 in the current colour, at the size asked", () => {
    for (const pack of iconStylePacks) {
      for (const name of ICON_NAMES) {
        const Icon = pack[name];
        const { container, unmount } = render(<Icon size={20} className="x" />);
        const svg = container.querySelector("svg")!;
        expect(svg.getAttribute("viewBox")).toBe("0 0 24 24");
        expect(svg.getAttribute("width")).toBe("20");
        expect(svg.getAttribute("class")).toBe("x");
        expect([svg.getAttribute("fill"), svg.getAttribute("stroke")]).toContain("currentColor");
        expect(svg.querySelector("path, rect")).not.toBeNull();
        unmount();
      }
    }
  });
});
