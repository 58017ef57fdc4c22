import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";
import { BINARY } from "./lib/harness.mjs";

test("a start that cannot build the application reports it and exits with 101", () => {
  const env = {
    ...process.env,
    DISPLAY: "",
    WAYLAND_DISPLAY: "",
    GDK_BACKEND: "x11",
  };
  delete env.TAVIN_AUTOMATION;
  const run = spawnSync(BINARY, [], { env, encoding: "utf8", timeout: 20000 });
  assert.equal(run.status, 101, run.stderr);
  assert.match(run.stderr, /error while running tavin application: /);
});
