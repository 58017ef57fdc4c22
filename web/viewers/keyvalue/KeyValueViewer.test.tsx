import { fireEvent, render, screen } from "@testing-library/react";
import { IniViewer, PropertiesViewer } from "./keyValueViewers";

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

describe("IniViewer", () => {
  it("labels .env files ENV, shows the nameless section as a plain table and masks secrets", () => {
    render(<IniViewer content={"# c\nexport TOKEN=abcdef\nNAME=demo\n"} fileName=".env.local" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^ENV/);
    expect(document.querySelector(".collapsible-section")).toBeNull();
    expect(document.querySelector(".masked-value")!.textContent).toBe("••••••");
    expect(screen.getByText("demo")).toBeTruthy();
  });

  it("shows sections with their counts and folds them", () => {
    render(<IniViewer content={"a=1\n[db]\nhost=h\nport=1\n"} fileName="app.ini" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^INI/);
    const headers = [...document.querySelectorAll(".collapsible-section > button")].map(
      (b) => b.textContent,
    );
    expect(headers).toEqual(["▼[viewers.ini.globalSection]1", "▼[db]2"]);
    fireEvent.click(screen.getByText("viewers.json.collapseAll"));
    expect(screen.queryByText("host")).toBeNull();
    fireEvent.click(screen.getByText("[db]"));
    expect(screen.getByText("host")).toBeTruthy();
  });

  it("writes only the edited line back", () => {
    const onChange = vi.fn();
    const file = '; keep me\n[db]\nhost = "h" ; main\n\nport=1\n';
    render(<IniViewer content={file} fileName="app.ini" previewOnly onChange={onChange} />);
    const field = screen.getByLabelText("db.host");
    fireEvent.focus(field);
    fireEvent.blur(field);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "example.org" } });
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(file.replace('"h"', '"example.org"'));
  });
});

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
