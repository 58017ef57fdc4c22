import { act, render } from "@testing-library/react";
import { defaultSettings, useSettingsStore } from "@/shell/stores/settingsStore";

// Sheets whose loads the test finishes by hand, in any order.
const pending = new Map<string, { resolve: (css: string) => void; reject: (e: unknown) => void }>();
const loads: string[] = [];
vi.mock("./themeCssLoaders", () => ({
  findThemeCssLoader: (kind: string, id: string) =>
    id === "unknown"
      ? undefined
      : () => {
          loads.push(`${kind}:${id}`);
          return new Promise<string>((resolve, reject) =>
            pending.set(`${kind}:${id}`, { resolve, reject }),
          );
        },
}));

const { ThemeStyleLoader } = await import("./ThemeStyleLoader");

const style = (id: string) => document.getElementById(id)?.textContent ?? null;
async function finish(key: string, css: string | Error) {
  const p = pending.get(key)!;
  await act(async () => (css instanceof Error ? p.reject(css) : p.resolve(css)));
}
const customise = (fields: Record<string, string>) =>
  act(() => useSettingsStore.setState({ customizations: { bundleId: "vscode-dark", ...fields } }));

beforeEach(() => {
  useSettingsStore.setState({ ...defaultSettings }); // dark mode, vscode-dark
  document.head.innerHTML = "";
  pending.clear();
  loads.length = 0;
});

describe("theme sheet loading", () => {
  it("rewrites the document sheet and copies the code sheet", async () => {
    render(<ThemeStyleLoader />);
    expect(loads).toEqual(["preview:atom-dark", "code:one-dark"]);
    await finish("preview:atom-dark", "body { color: red; background-color: black; }");
    await finish("code:one-dark", ".hljs { color: red; }");
    expect(style("preview-theme-style")).toBe(
      ".themed-content { color: red;  }\n\n.markdown-preview { color: red;  }",
    );
    expect(style("code-theme-style")).toBe(".hljs { color: red; }");
  });

  it("never lets a slow earlier sheet replace a later one", async () => {
    render(<ThemeStyleLoader />);
    customise({ documentTheme: "newsprint" });
    await finish("preview:newsprint", "p{x:newsprint}");
    await finish("preview:atom-dark", "p{x:atom}");
    expect(style("preview-theme-style")).toBe("p{x:newsprint}\n\np{x:newsprint}");
  });

  it("reloads a sheet only when its id changes", async () => {
    render(<ThemeStyleLoader />);
    customise({ customCss: "a{}" });
    customise({ codeTheme: "vs" });
    expect(loads).toEqual(["preview:atom-dark", "code:one-dark", "code:vs"]);
  });

  it("keeps the previous sheet for an unknown id and after a failed load", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<ThemeStyleLoader />);
    await finish("code:one-dark", ".one {}");
    customise({ codeTheme: "unknown" });
    expect(style("code-theme-style")).toBe(".one {}");
    customise({ codeTheme: "vs" });
    await finish("code:vs", new Error("boom"));
    expect(style("code-theme-style")).toBe(".one {}");
    expect(error).toHaveBeenCalledWith("Failed to load code theme:", expect.any(Error));
    customise({ documentTheme: "night" });
    await finish("preview:night", new Error("gone"));
    expect(error).toHaveBeenCalledWith("Failed to load preview theme:", expect.any(Error));
    expect(style("preview-theme-style")).toBeNull();
  });
});
