// Revealing a file: through the file manager on the session bus, else by opening its folder.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { existsSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { after, test } from "node:test";
import {
  BINARY,
  TMP,
  invoke,
  returningUser,
  seedStorage,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { click, find, menuItem, rightClick, treeRow } from "./lib/interact.mjs";
import { launcher } from "./lib/launcher.mjs";

const STANDIN = resolve(dirname(BINARY), "../../tools/tavin-file-manager-standin");
const REVEAL = JSON.parse(
  readFileSync(new URL("../../web/locales/en/shell.json", import.meta.url), "utf8"),
).fileTree.revealInExplorer;
// Data folders that hold no desktop entries; the settings schemas are still found.
const NO_SYSTEM_DATA = { GSETTINGS_SCHEMA_DIR: "/usr/share/glib-2.0/schemas" };

const started = [];
after(() => {
  for (const child of started) child.kill();
});

/** A private session bus; its address. */
async function privateBus(name) {
  const bus = spawn(
    "dbus-daemon",
    ["--session", "--nofork", "--print-address=1", `--address=unix:path=${join(TMP, name)}`],
    { stdio: ["ignore", "pipe", "ignore"] },
  );
  started.push(bus);
  const [line] = await once(bus.stdout, "data");
  return line.toString().trim();
}

/** The stand-in file manager on `bus`; reads the calls it got. */
async function fileManager(bus) {
  const log = join(TMP, "file-manager.jsonl");
  writeFileSync(log, "");
  const standin = spawn(STANDIN, [log], {
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus },
    stdio: ["ignore", "pipe", "inherit"],
  });
  started.push(standin);
  const [line] = await once(standin.stdout, "data");
  assert.equal(line.toString().trim(), "ready");
  return () =>
    readFileSync(log, "utf8")
      .split("\n")
      .filter(Boolean)
      .map((l) => JSON.parse(l));
}

function makeProject(name) {
  const root = join(TMP, name);
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, "docs"), { recursive: true });
  writeFileSync(join(root, "README.md"), "# Read me\n");
  writeFileSync(join(root, "docs", "guide.md"), "# Guide\n");
  return root;
}

async function openFolder(app, folder) {
  await seedStorage(app, returningUser(folder));
  await find(app, treeRow("README.md"), "the folder's tree");
}

async function revealFromTree(app, name) {
  await rightClick(app, treeRow(name));
  await click(app, menuItem(REVEAL));
}

test("the tree's reveal shows the item through the file manager on the session bus", async () => {
  const bus = await privateBus("bus-with-file-manager");
  const calls = await fileManager(bus);
  const project = makeProject("reveal-project");
  const app = await startApp(launcher("reveal", { DBUS_SESSION_BUS_ADDRESS: bus }).script);
  try {
    await openFolder(app, project);
    await revealFromTree(app, "README.md");
    await waitFor(() => calls().length === 1, {
      what: "the file manager's call",
    });
    assert.deepEqual(calls(), [
      { method: "ShowItems", uris: [`file://${join(project, "README.md")}`] },
    ]);
    // A link whose target is gone is listed, and revealed as itself.
    symlinkSync(join(project, "gone.md"), join(project, "dangling.md"));
    await invoke(app, "plugin:event|emit", { event: "fs-changed", payload: [project] });
    await find(app, treeRow("dangling.md"), "the broken link in the tree");
    await revealFromTree(app, "dangling.md");
    await waitFor(() => calls().length === 2, { what: "the broken link's call" });
    assert.deepEqual(calls()[1].uris, [`file://${join(project, "dangling.md")}`]);

    // The single-path form still reveals.
    const single = await invoke(app, "plugin:opener|reveal_item_in_dir", {
      path: join(project, "docs"),
    });
    assert.deepEqual(single, { ok: null });
    await waitFor(() => calls().length === 3, { what: "the third call" });
    assert.deepEqual(calls()[2].uris, [`file://${join(project, "docs")}`]);
  } finally {
    await app.delete();
  }
});

test("without a file manager the folder opens through the system opener, in the user's environment", async () => {
  const bus = await privateBus("bus-without-file-manager");
  const project = makeProject("fallback-project");
  // A folder handler of the test's own, in data folders where nothing else is found.
  const data = join(TMP, "fallback-data");
  const config = join(TMP, "fallback-config");
  const opened = join(TMP, "opened-folders.txt");
  const environment = join(TMP, "opener-environment.txt");
  mkdirSync(join(data, "applications"), { recursive: true });
  mkdirSync(config, { recursive: true });
  writeFileSync(
    join(data, "applications", "tavin-test-folders.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Folders",
      `Exec=/bin/sh -c 'echo "$1" >> ${opened}; echo "\${GDK_GL-unset} \${WEBKIT_DISABLE_DMABUF_RENDERER-unset}" >> ${environment}' sh %f`,
      "MimeType=inode/directory;",
      "",
    ].join("\n"),
  );
  writeFileSync(
    join(config, "mimeapps.list"),
    "[Default Applications]\ninode/directory=tavin-test-folders.desktop\n",
  );
  const env = {
    ...NO_SYSTEM_DATA,
    DBUS_SESSION_BUS_ADDRESS: bus,
    XDG_DATA_DIRS: data,
    XDG_CONFIG_HOME: config,
    // A setting of the user's own passes on; the GL settings the program makes for itself where
    // GL runs in software do not.
    WEBKIT_DISABLE_DMABUF_RENDERER: "0",
  };
  const app = await startApp(launcher("fallback", env).script);
  try {
    await openFolder(app, project);
    await revealFromTree(app, "README.md");
    await waitFor(() => existsSync(opened) && readFileSync(opened, "utf8").trim(), {
      what: "the folder to open",
    });
    assert.equal(readFileSync(opened, "utf8").trim(), project);
    assert.equal(readFileSync(environment, "utf8").trim(), "unset 0");
  } finally {
    await app.delete();
  }
});

test("with neither a file manager nor a folder handler the page logs the failure", async () => {
  const bus = await privateBus("bus-alone");
  const project = makeProject("unrevealed-project");
  const empty = join(TMP, "nothing-here");
  mkdirSync(empty, { recursive: true });
  const env = {
    ...NO_SYSTEM_DATA,
    DBUS_SESSION_BUS_ADDRESS: bus,
    XDG_DATA_DIRS: empty,
    XDG_CONFIG_HOME: empty,
  };
  const app = await startApp(launcher("unrevealed", env).script);
  try {
    await openFolder(app, project);
    await app.execute(
      `window.__logged = [];
       const original = console.error;
       console.error = (...args) => {
         window.__logged.push(args.map(String).join(" "));
         original(...args);
       };`,
    );
    await revealFromTree(app, "README.md");
    const logged = await waitFor(
      () => app.execute("return window.__logged.find((l) => l.startsWith('Failed to reveal:'));"),
      { what: "the logged failure" },
    );
    assert.ok(
      logged.startsWith(`Failed to reveal: Failed to reveal ${join(project, "README.md")}: `),
      logged,
    );
  } finally {
    await app.delete();
  }
});
