import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import "@/locales/i18n";
import { UpdateBanner } from "@/shell/update/UpdateBanner";
import type { ReleasesJson } from "@/shell/update/releases";
import { welcomeHeight } from "./welcomeWindow";

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("welcome window height", () => {
  it.each([
    [800, 800],
    [900, 820],
    [400, 520],
  ])("scroll height %i gives %i", (scroll, height) => {
    expect(welcomeHeight(scroll)).toBe(height);
  });
});

describe("UpdateBanner", () => {
  const release = (appimage: string): ReleasesJson => ({
    version: "1.1.0",
    releaseDate: "",
    minVersion: "",
    windows: { exe: "", msi: "" },
    macos: { dmg: "", tarball: "" },
    linux: { appimage, deb: "", rpm: "" },
  });

  it("opens the download in the browser and is dismissed at once", async () => {
    Object.defineProperty(navigator, "userAgent", { value: "X11; Linux", configurable: true });
    const fake = installFakeBridge({ "plugin:shell|open": () => null });
    const onDismiss = vi.fn();
    render(<UpdateBanner release={release("https://x/a.AppImage")} onDismiss={onDismiss} />);
    expect(screen.getByText("Tavin 1.1.0 is available")).toBeTruthy();
    fireEvent.click(screen.getByText("Download"));
    expect(onDismiss).toHaveBeenCalledTimes(1);
    await act(async () => {});
    expect(fake.calls).toEqual([
      { cmd: "plugin:shell|open", args: { path: "https://x/a.AppImage" } },
    ]);
    fireEvent.click(screen.getByLabelText("Dismiss"));
    expect(onDismiss).toHaveBeenCalledTimes(2);
  });

  it("offers no download for an address that is not on the web", () => {
    Object.defineProperty(navigator, "userAgent", { value: "X11; Linux", configurable: true });
    render(<UpdateBanner release={release("file:///tmp/evil")} onDismiss={() => {}} />);
    expect(screen.queryByText("Download")).toBeNull();
    expect(screen.getByText("Later")).toBeTruthy();
  });
});
