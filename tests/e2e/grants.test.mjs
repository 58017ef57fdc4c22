import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { appWindows, invoke, startApp, startFresh, waitFor } from "./lib/harness.mjs";

const refused = (cmd) => ({
  err: `Command ${cmd} not allowed by ACL`,
  rawType: "string",
  isError: false,
});

function xdotool(...args) {
  return execFileSync("xdotool", args, {
    encoding: "utf8",
    timeout: 10000,
  }).trim();
}

async function switchTo(app, handle) {
  await app.request("POST", "/window", { handle });
}

async function handleOf(app, label) {
  return waitFor(
    async () => {
      for (const handle of await app.windowHandles()) {
        await switchTo(app, handle);
        if ((await app.execute("return window.__TAVIN__.label;")) === label) return handle;
      }
      return false;
    },
    { what: `the window ${label}` },
  );
}

describe("command grants and window control", () => {
  let app;
  let main;
  before(async () => {
    app = await startApp();
    main = await handleOf(app, "main");
  });
  after(async () => {
    await app?.delete();
  });

  test("the page in main shows, minimizes, maximizes and drags its window", async () => {
    await switchTo(app, main);
    assert.deepEqual(await invoke(app, "plugin:window|show"), { ok: null });
    await waitFor(() => appWindows().some((w) => w.mapped), {
      what: "the window shown",
    });

    assert.deepEqual(await invoke(app, "plugin:window|maximize"), { ok: null });
    assert.deepEqual(await invoke(app, "plugin:window|is_maximized"), {
      ok: true,
    });
    await waitFor(async () => (await app.windowRect()).width > 1000, {
      what: "a maximized window",
    });
    assert.deepEqual(await invoke(app, "plugin:window|toggle_maximize"), {
      ok: null,
    });
    await waitFor(async () => (await invoke(app, "plugin:window|is_maximized")).ok === false, {
      what: "the window restored",
    });

    assert.deepEqual(await invoke(app, "plugin:window|minimize"), { ok: null });
    await waitFor(() => appWindows().every((w) => !w.mapped), {
      what: "the window minimized",
    });
    assert.deepEqual(await invoke(app, "plugin:window|set_focus"), {
      ok: null,
    });
    await waitFor(() => appWindows().some((w) => w.mapped), {
      what: "the window back",
    });

    // A drag follows the pointer; Escape ends it where it is.
    const before = await invoke(app, "plugin:window|outer_position");
    xdotool("mousemove", "300", "300");
    assert.deepEqual(await invoke(app, "plugin:window|start_dragging"), {
      ok: null,
    });
    xdotool("mousemove", "--sync", "400", "380");
    xdotool("key", "Return");
    await waitFor(
      async () => {
        const now = (await invoke(app, "plugin:window|outer_position")).ok;
        return now.x !== before.ok.x || now.y !== before.ok.y;
      },
      { what: "the window dragged", timeoutMs: 5000 },
    );
  });

  test("commands outside the grants are refused in every window", async () => {
    await switchTo(app, main);
    assert.deepEqual(
      await invoke(app, "plugin:window|set_title", { title: "x" }),
      refused("plugin:window|set_title"),
    );
    assert.deepEqual(
      await invoke(app, "plugin:fs|remove", { path: "/tmp/x" }),
      refused("plugin:fs|remove"),
    );
    // Granted, but no command has this name.
    assert.deepEqual(
      (await invoke(app, "plugin:fs|scope-app-index")).err,
      "Command plugin:fs|scope-app-index not found",
    );
    assert.equal((await invoke(app, "plugin:app|version")).ok, "1.0.2");
  });

  test("a window named otherwise than main or tavin-… gets no window command", async () => {
    await switchTo(app, main);
    const created = await invoke(app, "plugin:webview|create_webview_window", {
      options: {
        label: "settings",
        title: "Tavin",
        width: 600,
        height: 500,
        visible: false,
      },
    });
    assert.deepEqual(created, { ok: null });
    const settings = await handleOf(app, "settings");
    await switchTo(app, settings);
    assert.deepEqual(await invoke(app, "plugin:window|show"), refused("plugin:window|show"));
    // The program's own commands are served for every window.
    assert.equal((await invoke(app, "get_window_bounds")).ok.width > 0, true);
    await switchTo(app, main);
    assert.deepEqual(await invoke(app, "plugin:window|close", { label: "settings" }), { ok: null });
    await waitFor(async () => (await app.windowHandles()).length === 1, {
      what: "settings closed",
    });
  });

  test("a tavin-… window may close itself", async () => {
    await switchTo(app, main);
    const label = `tavin-${Date.now()}`;
    await invoke(app, "plugin:webview|create_webview_window", {
      options: {
        label,
        title: "Tavin",
        width: 800,
        height: 600,
        minWidth: 800,
        minHeight: 600,
        decorations: false,
        visible: false,
      },
    });
    const handle = await handleOf(app, label);
    await switchTo(app, handle);
    assert.deepEqual(await invoke(app, "plugin:window|show"), { ok: null });
    await app
      .execute(`window.__TAVIN__.invoke("plugin:window|close", "{}"); return null;`)
      .catch(() => {});
    await switchTo(app, main);
    await waitFor(async () => !(await app.windowHandles()).includes(handle), {
      what: "the window closed",
    });
  });
});

describe("window bounds", () => {
  let app;
  before(async () => {
    // A first start, so the page shows the welcome screen rather than placing the window.
    app = await startFresh();
    // Once shown, the welcome screen sizes the window to 520 wide, then centres it on the
    // 1400 x 900 screen; the tests start after both.
    await invoke(app, "plugin:window|show");
    await waitFor(
      async () => {
        const { ok } = await invoke(app, "get_window_bounds");
        const centred = (at, size, screen) => Math.abs(at - (screen - size) / 2) <= 1;
        return ok.width === 520 && centred(ok.x, 520, 1400) && centred(ok.y, ok.height, 900);
      },
      { what: "the welcome screen's size and place" },
    );
  });
  after(async () => {
    await app?.delete();
  });

  test("get then set the same record leaves the size unchanged", async () => {
    await invoke(app, "set_window_bounds", {
      width: 1001,
      height: 707,
      center: true,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    });
    for (let i = 0; i < 3; i++) {
      const { ok } = await invoke(app, "get_window_bounds");
      assert.deepEqual([ok.width, ok.height, ok.maximized], [1001, 707, false]);
      assert.deepEqual(
        await invoke(app, "set_window_bounds", {
          width: ok.width,
          height: ok.height,
          center: false,
          maximized: ok.maximized,
          minWidth: 800,
          minHeight: 600,
        }),
        { ok: null },
      );
    }
    await waitFor(async () => (await app.windowRect()).width === 1001, {
      what: "the size applied",
    });
    const rect = await app.windowRect();
    assert.deepEqual([rect.width, rect.height], [1001, 707]);
  });

  test("a size below the minimum ends at the minimum", async () => {
    await invoke(app, "set_window_bounds", {
      width: 300,
      height: 200,
      center: false,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    });
    const { ok } = await invoke(app, "get_window_bounds");
    assert.deepEqual([ok.width, ok.height], [800, 600]);
  });

  test("maximized ignores the size, applies the minimum, centres, then maximizes", async () => {
    await invoke(app, "set_window_bounds", {
      width: 1000,
      height: 700,
      center: true,
      maximized: true,
      minWidth: 900,
      minHeight: 650,
    });
    assert.equal((await invoke(app, "get_window_bounds")).ok.maximized, true);
    await waitFor(async () => (await app.windowRect()).width > 1200, {
      what: "the maximized size",
    });
    await invoke(app, "set_window_bounds", {
      width: 950,
      height: 700,
      center: true,
      maximized: false,
      minWidth: 900,
      minHeight: 650,
    });
    await waitFor(
      async () => {
        const { ok } = await invoke(app, "get_window_bounds");
        return !ok.maximized && ok.width === 950 && (await app.windowRect()).width === 950;
      },
      { what: "the window restored to 950 wide" },
    );
    const { ok } = await invoke(app, "get_window_bounds");
    // Centred on the 1400 x 900 screen.
    assert.ok(Math.abs(ok.x - (1400 - 950) / 2) <= 2, `x ${ok.x}`);
  });
});
