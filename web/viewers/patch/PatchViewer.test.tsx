import { fireEvent, render, screen } from "@testing-library/react";
import { PatchViewer } from "./PatchViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const patch = "diff --git a/x b/x\n--- a/x\n+++ b/x\n@@ -1,2 +1,2 @@\n keep\n-old\n+new\n";

describe("PatchViewer", () => {
  it("shows files with counts and numbered lines, and folds a file", () => {
    render(<PatchViewer content={patch} fileName="p.diff" />);
    expect(screen.getByTestId("viewer-header").textContent).toContain(
      "+1 viewers.patch.additions -1 viewers.patch.deletions",
    );
    const rows = [...document.querySelectorAll(".patch-line")].map((tr) =>
      [...tr.children].map((td) => td.textContent),
    );
    expect(rows).toEqual([
      ["1", "1", " keep"],
      ["2", "", "-old"],
      ["", "2", "+new"],
    ]);
    fireEvent.click(screen.getByText("x"));
    expect(document.querySelector(".patch-line")).toBeNull();
  });

  it("says so when there is nothing to show", () => {
    render(<PatchViewer content="hello" fileName="p.diff" />);
    expect(screen.getByText("viewers.patch.noHunks")).toBeTruthy();
  });
});
