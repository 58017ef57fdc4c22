import { getCurrentWindow, WINDOW_CLOSE_REQUESTED, WINDOW_RESIZED } from "./window";
import { createWebviewWindow } from "./webview";
import * as dialog from "./dialog";
import * as fs from "./fs";
import { getVersion } from "./app";
import { openUrl, revealItemInDir } from "./opener";
import { open as shellOpen } from "./shell";
import { trackEvent } from "./analytics";
import { emitTo } from "./event";
import { installFakeBridge, removeFakeBridge } from "./testing";

afterEach(removeFakeBridge);

describe("framework command wrappers", () => {
  it("address the page's own window by label", async () => {
    const fake = installFakeBridge(
      {
        "plugin:window|is_maximized": () => true,
        "plugin:window|set_size": () => null,
        "plugin:window|start_dragging": () => null,
      },
      "tavin-42",
    );
    const win = getCurrentWindow();
    expect(await win.isMaximized()).toBe(true);
    await win.setSize({ width: 520, height: 700 });
    await win.startDragging();
    expect(fake.calls).toEqual([
      { cmd: "plugin:window|is_maximized", args: { label: "tavin-42" } },
      { cmd: "plugin:window|set_size", args: { label: "tavin-42", width: 520, height: 700 } },
      { cmd: "plugin:window|start_dragging", args: { label: "tavin-42" } },
    ]);
  });

  it("deliver window events and register for close requests", async () => {
    const fake = installFakeBridge({
      "plugin:event|listen": () => null,
      "plugin:event|unlisten": () => null,
    });
    const win = getCurrentWindow();
    const sizes: unknown[] = [];
    let closes = 0;
    await win.onResized((s) => sizes.push(s));
    const stop = await win.onCloseRequested(() => closes++);
    fake.emit(WINDOW_RESIZED, { width: 10, height: 20 });
    fake.emit(WINDOW_CLOSE_REQUESTED, null);
    stop();
    fake.emit(WINDOW_CLOSE_REQUESTED, null);
    expect(sizes).toEqual([{ width: 10, height: 20 }]);
    expect(closes).toBe(1);
    expect(fake.calls[0]).toEqual({
      cmd: "plugin:event|listen",
      args: { event: WINDOW_CLOSE_REQUESTED, label: "main" },
    });
  });

  it("send the argument shapes the native plugins read", async () => {
    const fake = installFakeBridge({
      "plugin:webview|create_webview_window": () => null,
      "plugin:dialog|open": () => "/a",
      "plugin:dialog|confirm": () => false,
      "plugin:fs|write_text_file": () => null,
      "plugin:app|version": () => "1.0.2",
      "plugin:opener|open_url": () => null,
      "plugin:opener|reveal_item_in_dir": () => null,
      "plugin:shell|open": () => null,
      "plugin:aptabase|track_event": () => null,
      "plugin:event|emit_to": () => null,
    });
    await createWebviewWindow("tavin-1", { title: "Tavin", visible: false });
    expect(await dialog.open({ directory: true })).toBe("/a");
    expect(await dialog.confirm("Close?", { title: "T", kind: "warning" })).toBe(false);
    await fs.writeTextFile("/x.json", "{}");
    expect(await getVersion()).toBe("1.0.2");
    await openUrl("https://x.org");
    await revealItemInDir("/a/b");
    await shellOpen("mailto:a@b.c");
    await trackEvent("file_saved", { ext: "md" });
    await emitTo("main", "ping", 1);
    expect(fake.calls.map((c) => [c.cmd, c.args])).toEqual([
      [
        "plugin:webview|create_webview_window",
        { options: { title: "Tavin", visible: false, label: "tavin-1" } },
      ],
      ["plugin:dialog|open", { options: { directory: true } }],
      ["plugin:dialog|confirm", { message: "Close?", title: "T", kind: "warning" }],
      ["plugin:fs|write_text_file", { path: "/x.json", contents: "{}" }],
      ["plugin:app|version", {}],
      ["plugin:opener|open_url", { url: "https://x.org" }],
      ["plugin:opener|reveal_item_in_dir", { paths: ["/a/b"] }],
      ["plugin:shell|open", { path: "mailto:a@b.c" }],
      ["plugin:aptabase|track_event", { name: "file_saved", props: { ext: "md" } }],
      ["plugin:event|emit_to", { target: "main", event: "ping", payload: 1 }],
    ]);
  });
});
