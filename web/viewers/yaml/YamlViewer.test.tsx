import { render } from "@testing-library/react";
import { YamlViewer } from "./YamlViewer";

describe("YamlViewer", () => {
  it.each(["", "# only a comment\n"])("shows an empty tree and no error for %j", (content) => {
    render(<YamlViewer content={content} fileName="a.yaml" />);
    expect(document.querySelector(".parse-error")).toBeNull();
    expect(document.querySelectorAll(".data-tree-row")).toHaveLength(0);
  });

  it("shows the reader's message for broken YAML", () => {
    render(<YamlViewer content={"a: [1, 2"} fileName="a.yaml" />);
    expect(document.querySelector(".parse-error")!.textContent).not.toBe("");
  });
});
