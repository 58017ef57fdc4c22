import assert from "node:assert/strict";
import { test } from "node:test";
import { startApp, waitForExit } from "./lib/harness.mjs";

test("local storage left by one run is there in the next", async () => {
  const first = await startApp();
  try {
    await first.execute("localStorage.setItem('tavin-e2e', 'kept');");
  } finally {
    await first.delete();
  }
  await waitForExit();
  const second = await startApp();
  try {
    assert.equal(await second.execute("return localStorage.getItem('tavin-e2e');"), "kept");
  } finally {
    await second.delete();
  }
});
