// Starting the program in an environment of a test's own: WebDriver starts a small launcher
// script that adds the variables and runs the program, keeping its process id and its standard
// error where the test can read them.
import { chmodSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { BINARY, TMP } from "./harness.mjs";

function quote(value) {
  return `'${String(value).replaceAll("'", "'\\''")}'`;
}

/**
 * A launcher named `name` that runs the program with `env` added; its `script` goes to startApp,
 * `pid()` and `stderr()` read what the last run left.
 */
export function launcher(name, env) {
  const script = join(TMP, `${name}.sh`);
  const lines = ["#!/bin/sh", `echo $$ > ${quote(join(TMP, `${name}.pid`))}`];
  for (const [key, value] of Object.entries(env)) lines.push(`export ${key}=${quote(value)}`);
  lines.push(`exec ${quote(BINARY)} "$@" 2>>${quote(join(TMP, `${name}.stderr`))}`);
  writeFileSync(script, lines.join("\n") + "\n");
  chmodSync(script, 0o755);
  return {
    script,
    pid: () => Number(readFileSync(join(TMP, `${name}.pid`), "utf8")),
    stderr: () => readFileSync(join(TMP, `${name}.stderr`), "utf8"),
  };
}

/** Whether the process runs (a zombie waiting for its parent has ended). */
export function running(pid) {
  try {
    return !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, "utf8"));
  } catch {
    return false;
  }
}
