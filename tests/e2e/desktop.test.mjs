// The program's place on the desktop: window icons, a prompt exit that still reports it, a storage
// folder it cannot use.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { once } from "node:events";
import { writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { test } from "node:test";
import { TMP, appWindows, invoke, startApp, waitFor, waitForExit } from "./lib/harness.mjs";
import { launcher, running } from "./lib/launcher.mjs";

/** The icon sizes the window manager gets for an X window. */
function iconSizes(id) {
  // xprop shows only the start of a long property unless told its length.
  const text = execFileSync("xprop", ["-len", "100000000", "-id", id, "_NET_WM_ICON"], {
    encoding: "utf8",
    timeout: 10000,
    maxBuffer: 64 * 1024 * 1024,
  });
  return [...text.matchAll(/Icon \((\d+) x (\d+)\)/g)].map((m) => `${m[1]}x${m[2]}`);
}

test("every window carries the icon in sizes from 16 to 256", async () => {
  const app = await startApp();
  try {
    const created = await invoke(app, "plugin:webview|create_webview_window", {
      options: {
        label: "tavin-icon",
        title: "Tavin",
        width: 600,
        height: 400,
        visible: true,
      },
    });
    assert.deepEqual(created, { ok: null });
    const windows = await waitFor(
      () => {
        const all = appWindows();
        return all.length === 2 ? all : null;
      },
      { what: "both windows" },
    );
    for (const { id } of windows) {
      assert.deepEqual(
        iconSizes(id),
        ["16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"],
        id,
      );
    }
  } finally {
    await app.delete();
  }
});

test("every exit sends app_exited to the analytics service before the program ends", async () => {
  const received = [];
  const service = createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      received.push({ key: request.headers["app-key"], events: JSON.parse(body) });
      response.end("{}");
    });
  });
  service.listen(0, "127.0.0.1");
  await once(service, "listening");
  const run = launcher("analytics", {
    TAVIN_TEST_ANALYTICS_URL: `http://127.0.0.1:${service.address().port}/api/v0/events`,
    TAVIN_TEST_ANALYTICS_KEY: "A-EU-0123456789",
  });
  try {
    for (let exit = 1; exit <= 10; exit++) {
      const app = await startApp(run.script);
      const pid = run.pid();
      await app.request("DELETE", "/window");
      await waitFor(() => !running(pid), { timeoutMs: 20000, what: "the program to end" });
      await app.delete().catch(() => {});
      const names = received.flatMap((r) => r.events.map((e) => e.eventName));
      assert.equal(names.filter((n) => n === "app_exited").length, exit, names.join(" "));
    }
    assert.ok(received.every((r) => r.key === "A-EU-0123456789"));
  } finally {
    service.close();
  }
});

test("the program ends at once when its last window closes, with an update check pending and an analytics service that does not answer", async () => {
  // A feed and a service that take the request and never answer.
  const sockets = [];
  const feed = createServer(() => {});
  feed.on("connection", (s) => sockets.push(s));
  feed.listen(0, "127.0.0.1");
  await once(feed, "listening");
  const address = `http://127.0.0.1:${feed.address().port}`;
  const run = launcher("exit", {
    TAVIN_TEST_RELEASES_URL: `${address}/releases.json`,
    TAVIN_TEST_ANALYTICS_URL: `${address}/api/v0/events`,
    TAVIN_TEST_ANALYTICS_KEY: "A-EU-0123456789",
  });
  const app = await startApp(run.script);
  try {
    const pid = run.pid();
    await app.execute("window.__TAVIN__.invoke('check_for_updates', '{}').catch(() => {});");
    await waitFor(() => sockets.length >= 2, {
      what: "the update check and app_started to reach the service",
    });
    await app.request("DELETE", "/window");
    // The check would wait 10 s for its time-out; the program must not, and the analytics send
    // holds it up 2 s at most.
    const closed = Date.now();
    await waitFor(() => !running(pid), {
      timeoutMs: 20000,
      what: "the program to end",
    });
    const took = Date.now() - closed;
    assert.ok(took < 4000, `the program took ${took} ms to end`);
  } finally {
    await app.delete();
    for (const s of sockets) s.destroy();
    feed.close();
  }
});

test("a storage folder that cannot be made is reported once, and the page keeps its records in memory", async () => {
  const blocked = join(TMP, "blocked");
  writeFileSync(blocked, "a file where a folder should be\n");
  const answers = join(TMP, "storage-answers.jsonl");
  const run = launcher("storage", {
    XDG_DATA_HOME: join(blocked, "share"),
    TAVIN_DIALOG_ANSWERS: answers,
  });
  // The first answer is the storage message's; the next goes to the dialog the test opens.
  writeFileSync(answers, 'true\n"/picked/by/the/test"\n');
  const folder = join(blocked, "share", "com.brenk.tavin");
  let app = await startApp(run.script);
  try {
    assert.match(
      run.stderr(),
      new RegExp(
        `local storage is kept in memory only: cannot use the folder ${folder}: Not a directory`,
      ),
    );
    const picked = await invoke(app, "plugin:dialog|open", { options: {} });
    assert.deepEqual(picked, { ok: "/picked/by/the/test" });
    await app.execute("localStorage.setItem('tavin-e2e', 'this run');");
    assert.equal(await app.execute("return localStorage.getItem('tavin-e2e');"), "this run");
  } finally {
    await app.delete();
  }
  await waitForExit();
  writeFileSync(answers, "true\n");
  app = await startApp(run.script);
  try {
    assert.equal(await app.execute("return localStorage.getItem('tavin-e2e');"), null);
    assert.equal(run.stderr().match(/kept in memory only/g).length, 2, "once per start");
  } finally {
    await app.delete();
  }
});
