import { fireEvent, render, screen } from "@testing-library/react";
import { PropertiesViewer } from "./PropertiesViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue; a
// count stands for its text.
const keyTranslation = vi.hoisted(() => ({
  t: (key: string, options?: { count?: number }) =>
    options?.count === undefined ? key : String(options.count),
}));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const file = "# app\napp.name=demo\napp.url=https://x\nplain=${HOME}/x\ndb.password=secret1\n";

describe("PropertiesViewer", () => {
  it("groups by prefix with counts and shows keys without their prefix", () => {
    render(<PropertiesViewer content={file} fileName="a.properties" />);
    // The counts' wording is checked in ../countTexts.test.tsx.
    expect(screen.getByTestId("viewer-header").textContent).toContain("viewers.properties.counts");
    const headers = [...document.querySelectorAll(".collapsible-section > button")].map(
      (b) => b.textContent,
    );
    expect(headers).toEqual(["▼app2", "▼plain1", "▼db1"]);
    expect(screen.getByTitle("app.name").textContent).toBe("app.name");
    expect(screen.getByTitle("plain").textContent).toBe("plain");
    expect(screen.getByText("${HOME}").className).toContain("font-bold");
    expect(document.querySelector(".masked-value")).toBeTruthy();
  });

  it("writes only the edited line, keeping comments and order", () => {
    const onChange = vi.fn();
    render(
      <PropertiesViewer content={file} fileName="a.properties" previewOnly onChange={onChange} />,
    );
    const field = screen.getByLabelText("db.password");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "other" } });
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(file.replace("secret1", "other"));
  });
});
