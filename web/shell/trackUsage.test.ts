import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { trackUsage } from "./trackUsage";
import { invokeCommand } from "./invokeCommand";

afterEach(removeFakeBridge);

describe("trackUsage", () => {
  it("sends name and props only while telemetry is on", async () => {
    const fake = installFakeBridge({ "plugin:aptabase|track_event": () => null });
    useSettingsStore.setState({ telemetryEnabled: false });
    trackUsage("setting_changed", { key: "autoSave", value: "off" });
    useSettingsStore.setState({ telemetryEnabled: true });
    trackUsage("folder_opened", { count: 1 });
    await Promise.resolve();
    expect(fake.calls).toEqual([
      { cmd: "plugin:aptabase|track_event", args: { name: "folder_opened", props: { count: 1 } } },
    ]);
  });

  it("swallows rejections and a missing bridge", async () => {
    useSettingsStore.setState({ telemetryEnabled: true });
    expect(() => trackUsage("x")).not.toThrow();
    installFakeBridge({
      "plugin:aptabase|track_event": () => {
        throw "offline";
      },
    });
    const unhandled = vi.fn();
    process.on("unhandledRejection", unhandled);
    trackUsage("x");
    await new Promise((r) => setTimeout(r, 0));
    process.off("unhandledRejection", unhandled);
    expect(unhandled).not.toHaveBeenCalled();
  });
});

describe("invokeCommand", () => {
  it("passes a rejection through as the bare string", async () => {
    installFakeBridge({
      read_directory_tree: () => {
        throw "Directory does not exist";
      },
    });
    const e = await invokeCommand("read_directory_tree", { path: "/x" }).catch((r: unknown) => r);
    expect(e).toBe("Directory does not exist");
  });
});
