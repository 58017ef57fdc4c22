import { render } from "@testing-library/react";
import { TomlViewer } from "./TomlViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

describe("TomlViewer", () => {
  it("says that an empty file is empty rather than showing a blank tree", () => {
    render(<TomlViewer content="" fileName="a.toml" />);
    expect(document.querySelector(".viewer-notice")!.textContent).toBe(
      "viewers.common.emptyDocument",
    );
  });
});
