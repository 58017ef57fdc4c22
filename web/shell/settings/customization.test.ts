import { themeRegistry } from "@/shell/theme/themeRegistry";
import {
  chooseField,
  chooseIconColor,
  choosePreset,
  customizationToSave,
  initialWorkingCopy,
  resetIconColor,
  shownValue,
} from "./customization";

const bundle = themeRegistry.getById("vscode-dark")!;
const preset = { folder: "#c09553", code: "#388a34" };

describe("the customisation working copy", () => {
  it("starts from the setting only when it is for this bundle", () => {
    expect(initialWorkingCopy(bundle, { bundleId: "github-dark", codeTheme: "monokai" })).toEqual({
      bundleId: "vscode-dark",
      customCss: "",
    });
    expect(
      initialWorkingCopy(bundle, {
        bundleId: "vscode-dark",
        codeTheme: "monokai",
        documentTheme: "",
        iconColorOverrides: {},
      }),
    ).toEqual({ bundleId: "vscode-dark", codeTheme: "monokai", customCss: "" });
  });

  it("removes a field set to the bundle's own value and shows the bundle's value then", () => {
    let copy = initialWorkingCopy(bundle, null);
    copy = chooseField(copy, bundle, "codeTheme", "monokai");
    expect(shownValue(copy, bundle, "codeTheme")).toBe("monokai");
    copy = chooseField(copy, bundle, "codeTheme", bundle.codeTheme);
    expect("codeTheme" in copy).toBe(false);
    expect(shownValue(copy, bundle, "codeTheme")).toBe("one-dark");
  });

  it("discards every override on a preset change, and the own preset removes the field", () => {
    let copy = chooseIconColor(initialWorkingCopy(bundle, null), "folder", "#ff0000", preset);
    copy = choosePreset(copy, bundle, "dracula");
    expect(copy).toEqual({ bundleId: "vscode-dark", customCss: "", iconColorTheme: "dracula" });
    copy = chooseIconColor(copy, "code", "#00ff00", preset);
    copy = choosePreset(copy, bundle, "vscode");
    expect(copy).toEqual({ bundleId: "vscode-dark", customCss: "" });
  });

  it("drops an override equal to the preset's colour, and the map once empty", () => {
    let copy = chooseIconColor(initialWorkingCopy(bundle, null), "folder", "#ff0000", preset);
    copy = chooseIconColor(copy, "code", "#00ff00", preset);
    expect(copy.iconColorOverrides).toEqual({ folder: "#ff0000", code: "#00ff00" });
    copy = chooseIconColor(copy, "folder", "#C09553", preset);
    expect(copy.iconColorOverrides).toEqual({ code: "#00ff00" });
    copy = resetIconColor(copy, "code");
    expect("iconColorOverrides" in copy).toBe(false);
  });
});

describe("saving the customisation", () => {
  it.each([
    ["nothing changed", { bundleId: "vscode-dark", customCss: "" }, null],
    ["only blank CSS", { bundleId: "vscode-dark", customCss: "  \n " }, null],
    [
      "a field equal to the bundle's",
      { bundleId: "vscode-dark", customCss: "", codeTheme: "one-dark", mermaidTheme: "" },
      null,
    ],
    [
      "CSS kept as typed",
      { bundleId: "vscode-dark", customCss: " :root{} " },
      { bundleId: "vscode-dark", customCss: " :root{} " },
    ],
  ])("%s", (_name, copy, saved) => {
    expect(customizationToSave(copy, bundle)).toEqual(saved);
  });

  it("writes the bundle id first, then the changed fields in their order", () => {
    const saved = customizationToSave(
      {
        customCss: "a{}",
        iconColorOverrides: { folder: "#111111" },
        iconColorTheme: "nord",
        mermaidTheme: "dark",
        codeTheme: "monokai",
        documentTheme: "github-dark",
        bundleId: "vscode-dark",
      },
      bundle,
    );
    expect(Object.keys(saved!)).toEqual([
      "bundleId",
      "documentTheme",
      "codeTheme",
      "iconColorTheme",
      "iconColorOverrides",
      "customCss",
    ]);
  });
});
