import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { isNewerVersion } from "./version";
import { isWebAddress, pickDownloadUrl, SITE_ADDRESS, type ReleasesJson } from "./releases";
import {
  checkForUpdatesNow,
  isUpdateCheckDue,
  registerReleaseListener,
  requestUpdateCheck,
} from "./updateCheck";

afterEach(removeFakeBridge);

function release(version: string, over: Partial<ReleasesJson> = {}): ReleasesJson {
  return {
    version,
    releaseDate: "2026-01-01",
    minVersion: "1.0.0",
    windows: { exe: "", msi: "" },
    macos: { dmg: "", tarball: "" },
    linux: { appimage: "", deb: "", rpm: "" },
    ...over,
  };
}

describe("isNewerVersion against 1.0.2", () => {
  it.each([
    ["1.0.3", true],
    ["v1.0.3", true],
    ["1.0.2.1", true],
    ["1.0.10", true],
    ["1.1.0-beta", true],
    ["1.0.2", false],
    ["1.0", false],
    ["1.0.1", false],
    ["1.0.2-hotfix", false],
    ["1.0.3-beta", false],
    ["V2.0.0", false],
    ["", false],
  ])("%s -> %s", (candidate, newer) => {
    expect(isNewerVersion(candidate, "1.0.2")).toBe(newer);
  });

  it("counts an empty piece as 0", () => {
    expect(isNewerVersion("1..1", "1.0.0")).toBe(true);
  });
});

describe("isUpdateCheckDue", () => {
  const now = Date.parse("2026-03-31T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  const day = 86_400_000;
  it.each([
    ["never checked", null, true],
    ["unreadable", "soon", true],
    ["exactly 30 days", ago(30 * day), true],
    ["29 days 23 hours", ago(30 * day - 3_600_000), false],
    ["yesterday", ago(day), false],
    ["in the future", ago(-day), true],
  ])("%s", (_name, last, due) => {
    expect(isUpdateCheckDue(last, now)).toBe(due);
  });
});

describe("requestUpdateCheck and checkForUpdatesNow", () => {
  it("passes on only a newer release and propagates rejections", async () => {
    let reply: unknown = release("1.0.2");
    installFakeBridge({ check_for_updates: () => reply });
    const seen: string[] = [];
    await requestUpdateCheck((r) => seen.push(r.version));
    reply = null;
    await requestUpdateCheck((r) => seen.push(r.version));
    reply = release("1.0.5");
    await requestUpdateCheck((r) => seen.push(r.version));
    expect(seen).toEqual(["1.0.5"]);

    installFakeBridge({
      check_for_updates: () => {
        throw "timed out";
      },
    });
    await expect(requestUpdateCheck(() => {})).rejects.toBe("timed out");
  });

  it("resolves true and hands the release to the listener", async () => {
    const listener = vi.fn();
    registerReleaseListener(listener);
    installFakeBridge({ check_for_updates: () => release("2.0.0") });
    await expect(checkForUpdatesNow()).resolves.toBe(true);
    expect(listener).toHaveBeenCalledWith(expect.objectContaining({ version: "2.0.0" }));
    installFakeBridge({ check_for_updates: () => null });
    await expect(checkForUpdatesNow()).resolves.toBe(false);
  });
});

describe("pickDownloadUrl", () => {
  const r = release("1.0.5", {
    windows: { exe: "", msi: "https://x/app.msi" },
    macos: { dmg: "", tarball: "" },
    linux: { appimage: "", deb: "https://x/app.deb", rpm: "https://x/app.rpm" },
  });
  it.each([
    ["Mozilla/5.0 (Windows NT 10.0)", "https://x/app.msi"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X)", SITE_ADDRESS],
    ["Mozilla/5.0 (X11; Linux x86_64)", "https://x/app.deb"],
  ])("%s", (agent, url) => {
    expect(pickDownloadUrl(r, agent)).toBe(url);
  });

  it("opens only web addresses", () => {
    expect(isWebAddress("https://x/app.deb")).toBe(true);
    expect(isWebAddress("http://x/app.deb")).toBe(true);
    expect(isWebAddress("file:///etc/passwd")).toBe(false);
    expect(isWebAddress("javascript:alert(1)")).toBe(false);
    expect(isWebAddress("not a url")).toBe(false);
  });
});
