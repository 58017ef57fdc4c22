import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { TMP, invoke, startApp, waitFor } from "./lib/harness.mjs";

describe("page bridge", () => {
  let app;
  const folder = join(TMP, "bridge-folder");
  before(async () => {
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, "readme.md"), "# hello\n");
    app = await startApp();
  });
  after(async () => {
    await app?.delete();
  });

  test("a command called from the page is answered", async () => {
    const tree = await invoke(app, "read_directory_tree", { path: folder });
    assert.equal(tree.ok?.name, "bridge-folder");
    assert.deepEqual(
      tree.ok.children.map((c) => c.name),
      ["readme.md"],
    );
    assert.deepEqual(await invoke(app, "plugin:aptabase|track_event", { name: "e2e" }), {
      ok: null,
    });
  });

  test("a file's text arrives as the string itself and reads back exactly", async () => {
    const texts = {
      "plain.txt": "one\ntwo\r\nthree",
      "marked.txt": '\uFEFFmark é € 😀 \u2028 \\ " \u0001 end',
      "empty.txt": "",
    };
    for (const [name, text] of Object.entries(texts)) {
      writeFileSync(join(folder, name), text);
      const raw = await app.executeAsync(
        `const [path, done] = arguments;
         window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then(
           (r) => done(typeof r === "object" ? r.text.length : "JSON text: " + r.slice(0, 40)),
           (e) => done("rejected: " + e));`,
        join(folder, name),
      );
      assert.equal(raw, text.length, name);
      assert.deepEqual(await invoke(app, "read_file_content", { path: join(folder, name) }), {
        ok: text,
      });
    }
  });

  // The largest text sent in one reply; a larger one comes in pieces of this size at most.
  const PIECE = 2 * 1048576;
  const sha = (text) => createHash("sha256").update(text, "utf8").digest("hex");
  // In the page: a text's length in UTF-16 units and its SHA-256 as UTF-8.
  const DIGEST = `const digest = async (text) => {
    const hash = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(text));
    const hex = Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, "0")).join("");
    return { length: text.length, sha: hex };
  };`;
  const readDigest = (path) =>
    app.executeAsync(
      `const [path, done] = arguments;
       ${DIGEST}
       window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then(
         async (r) => done(typeof r === "object" ? await digest(r.text) : "JSON text: " + r.slice(0, 40)),
         (e) => done("rejected: " + e));`,
      path,
    );

  test("a large file's text arrives whole and exact, pieces cut between characters", async () => {
    const line = "ligne é € 😀 fin\r\n";
    const texts = {
      "at-the-size.txt": "a".repeat(PIECE),
      "euro-across-the-cut.txt": "a".repeat(PIECE - 1) + "€ tail",
      "emoji-across-the-cut.txt": "a".repeat(PIECE - 2) + "😀" + "b".repeat(PIECE - 3) + "😀z",
      "marked-crlf.txt": "\uFEFF" + line.repeat(Math.ceil((5 * 1048576) / line.length)),
    };
    for (const [name, text] of Object.entries(texts)) {
      writeFileSync(join(folder, name), text);
      assert.deepEqual(
        await readDigest(join(folder, name)),
        { length: text.length, sha: sha(text) },
        name,
      );
    }
    // UTF-16 comes to the page as the same text once decoded.
    const wide = "wide ✓ 😀\n".repeat(300000);
    writeFileSync(
      join(folder, "wide.txt"),
      Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(wide, "utf16le")]),
    );
    assert.deepEqual(await readDigest(join(folder, "wide.txt")), {
      length: wide.length,
      sha: sha(wide),
    });
  });

  test("a file rewritten or removed while its pieces arrive still reads as it was", async () => {
    const path = join(folder, "changing.txt");
    const before = "old line ✓\n".repeat(600000);
    for (const [cmd, args] of [
      ["write_file_content", { path, content: "new" }],
      ["delete_path", { path }],
    ]) {
      writeFileSync(path, before);
      // The change is handled after the read has answered with its first piece, before the rest.
      const outcome = await app.executeAsync(
        `const [path, cmd, argsJson, done] = arguments;
         ${DIGEST}
         const read = window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path }));
         const change = window.__TAVIN__.invoke(cmd, argsJson);
         Promise.all([read, change]).then(async ([r]) => done(await digest(r.text)),
           (e) => done("rejected: " + e));`,
        path,
        cmd,
        JSON.stringify(args),
      );
      assert.deepEqual(outcome, { length: before.length, sha: sha(before) }, cmd);
    }
    assert.equal(existsSync(path), false);
  });

  test("malformed calls are rejected with plain strings and change nothing", async () => {
    const cases = [
      ["x", {}, "Command x not found"],
      ["Read_directory_tree", { path: folder }, "Command Read_directory_tree not found"],
      ["read_directory_tree ", { path: folder }, "Command read_directory_tree  not found"],
      ["plugin:nothing|here", {}, null],
      [
        "read_directory_tree",
        {},
        "invalid args `path` for command `read_directory_tree`: command read_directory_tree missing required key path",
      ],
      [
        "create_directory",
        { path: 1 },
        "invalid args `path` for command `create_directory`: invalid type: integer `1`, expected a string",
      ],
    ];
    for (const [cmd, args, expected] of cases) {
      const result = await invoke(app, cmd, args);
      assert.equal(result.rawType, "string", cmd);
      assert.equal(result.isError, false, cmd);
      assert.equal(typeof result.err, "string", cmd);
      if (expected !== null) assert.equal(result.err, expected, cmd);
    }
  });

  test("events reach the page from another thread", async () => {
    await app.execute(`
      window.__events = [];
      window.__TAVIN__.listen("fs-changed", (p) => window.__events.push(JSON.parse(p)));`);
    assert.deepEqual(await invoke(app, "start_watching", { path: folder, watcherId: "e2e" }), {
      ok: null,
    });
    // The watch is in place once the command has answered.
    writeFileSync(join(folder, "new.md"), "new\n");
    const events = await waitFor(
      async () => {
        const e = await app.execute("return window.__events;");
        return e.length > 0 && e;
      },
      { timeoutMs: 10000, what: "fs-changed" },
    );
    assert.ok(events.flat().some((p) => p.endsWith("new.md")));
    await invoke(app, "stop_watching", { watcherId: "e2e" });
  });

  test("messages without the launch token are refused: a sandboxed frame runs nothing", async () => {
    const target = join(TMP, "made-by-iframe");
    const outcome = await app.executeAsync(
      `const [target, done] = arguments;
       window.addEventListener("message", (e) => done(e.data));
       const frame = document.createElement("iframe");
       frame.setAttribute("sandbox", "allow-scripts");
       frame.srcdoc = "<script>" +
         "const report = (r) => parent.postMessage(r, '*');" +
         "const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavin;" +
         "const bridge = typeof window.__TAVIN__;" +
         "if (!h) report({ bridge, posted: 'no handler' }); else " +
         "h.postMessage(JSON.stringify({ token: 'guess', cmd: 'create_directory', args: JSON.stringify({ path: " +
         JSON.stringify(target) + " }) }))" +
         ".then((r) => report({ bridge, posted: 'answered ' + r }), (e) => report({ bridge, posted: String(e) }));" +
         "</scr" + "ipt>";
       document.body.appendChild(frame);`,
      target,
    );
    assert.equal(outcome.bridge, "undefined");
    // The refusal is the native side's answer: a command it had run would have ended before it.
    assert.match(outcome.posted, /message refused/);
    assert.equal(existsSync(target), false);

    // The top frame's own handler, called without the bridge's token, is refused too.
    const direct = await app.executeAsync(
      `const [target, done] = arguments;
       window.webkit.messageHandlers.tavin
         .postMessage(JSON.stringify({ cmd: "create_directory", args: JSON.stringify({ path: target }) }))
         .then((r) => done("answered " + r), (e) => done(String(e)));`,
      target,
    );
    assert.match(direct, /message refused/);
    assert.equal(existsSync(target), false);
  });
});
