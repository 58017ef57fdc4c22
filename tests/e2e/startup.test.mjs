import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { appWindows, invoke, startApp, waitFor } from "./lib/harness.mjs";

describe("start-up", () => {
  let app;
  before(async () => {
    app = await startApp();
  });
  after(async () => {
    await app?.delete();
  });

  test("exactly one window, main, 520 x 800, undecorated and hidden until the page shows it", async () => {
    assert.equal((await app.windowHandles()).length, 1);
    assert.equal(await app.execute("return window.__TAVIN__.label;"), "main");
    // Created at 520 x 800; the welcome screen may already have fitted the height to its content,
    // between 520 and 820, by the time this reads it.
    const heightOk = (h) => h >= 520 && h <= 820;
    const rect = await app.windowRect();
    assert.equal(rect.width, 520);
    assert.ok(heightOk(rect.height), `height ${rect.height}`);

    const windows = await waitFor(() => appWindows().length > 0 && appWindows(), {
      what: "the program's window",
    });
    assert.equal(windows.length, 1);
    assert.equal(windows[0].width, 520);
    assert.ok(heightOk(windows[0].height), `height ${windows[0].height}`);
    assert.equal(windows[0].decorated, false);
    // Only the page shows the window, through the window plugin; while the framework offers no
    // such command, nothing may have shown it.
    const probe = await invoke(app, "plugin:window|is_visible");
    if (typeof probe.err === "string" && probe.err.endsWith(" not found")) {
      assert.equal(windows[0].mapped, false);
      assert.equal(await app.execute("return document.visibilityState;"), "hidden");
    }
  });

  test("the bridge is fixed in place and knows its window before any page script", async () => {
    const facts = await app.execute(`
      const b = window.__TAVIN__;
      const d = Object.getOwnPropertyDescriptor(window, "__TAVIN__");
      let replaced = true;
      try { window.__TAVIN__ = {}; } catch { }
      replaced = window.__TAVIN__ !== b;
      return { frozen: Object.isFrozen(b), writable: d.writable, configurable: d.configurable,
               replaced, rendered: document.getElementById("root").childElementCount > 0 };`);
    assert.deepEqual(facts, {
      frozen: true,
      writable: false,
      configurable: false,
      replaced: false,
      rendered: true,
    });
  });

  test("the page comes from the embedded table; unknown paths get index.html", async () => {
    const served = await app.executeAsync(`
      const done = arguments[0];
      (async () => {
        const index = await fetch("/index.html");
        const indexText = await index.text();
        const unknown = await (await fetch("/no/such/route")).text();
        const empty = await (await fetch("/")).text();
        const script = [...document.scripts].find((s) => s.src)?.getAttribute("src");
        const js = await fetch(script);
        done({
          indexType: index.headers.get("content-type"),
          csp: index.headers.get("content-security-policy"),
          unknownIsIndex: unknown === indexText,
          emptyIsIndex: empty === indexText,
          hasRoot: indexText.includes('id="root"'),
          script,
          jsType: js.headers.get("content-type"),
          jsStatus: js.status,
        });
      })().catch((e) => done(String(e)));`);
    assert.equal(served.indexType, "text/html");
    assert.equal(served.csp, null);
    assert.equal(served.unknownIsIndex, true);
    assert.equal(served.emptyIsIndex, true);
    assert.equal(served.hasRoot, true);
    assert.match(served.script, /^\/assets\/.+\.js$/);
    assert.equal(served.jsType, "text/javascript");
    assert.equal(served.jsStatus, 200);
  });

  test("a deep link into the app serves the page", async () => {
    await app.navigate("tavin://localhost/some/unknown/route");
    await waitFor(
      () => app.execute("return document.documentElement.getAttribute('data-ready') === 'true';"),
      { what: "the page after navigation" },
    );
    assert.equal(await app.url(), "tavin://localhost/some/unknown/route");
    assert.equal(await app.execute("return typeof window.__TAVIN__;"), "object");
  });

  test("the main frame never leaves the app", async () => {
    await app.navigate("tavin://localhost/");
    for (const [target, replaced] of [
      ["about:blank", true],
      ["https://example.invalid/", false],
    ]) {
      await app.execute(
        `window.__before = true;
         const a = document.createElement("a"); a.href = arguments[0];
         document.body.appendChild(a); a.click();`,
        target,
      );
      if (replaced) {
        // about: gets through (a sub-frame may load it); once in, the app's page is put back.
        await waitFor(
          () =>
            app.execute(
              "return window.__before !== true && document.documentElement.getAttribute('data-ready') === 'true';",
            ),
          { what: `the app's page again after a link to ${target}` },
        );
      } else {
        // A refused navigation leaves everything as it was, so no event marks it: the page is
        // watched for as long as a navigation would take.
        await new Promise((r) => setTimeout(r, 700));
        assert.equal(await app.execute("return window.__before;"), true);
      }
      const url = await waitFor(
        async () => {
          const u = await app.url();
          return u.startsWith("tavin://localhost/") && u;
        },
        { what: `the app page after a link to ${target}` },
      );
      assert.match(url, /^tavin:\/\/localhost\//);
    }
  });
});
