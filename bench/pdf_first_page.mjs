// A 300-page PDF in the PDF viewer: time to its first page beside pdf.js drawing that page
// alone in the same browser run, the number of pages drawn at once, and a jump to page 150.
// Builds the bench page and runs it in Debian's Chromium headless, served on this machine only.
//   node --experimental-websocket bench/pdf_first_page.mjs [PAGES]
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { makePdf } from "../tools/fixtures/documents.mjs";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pages = Number(process.argv[2] ?? 300);
const PAGE_PORT = 5199;
const CDP_PORT = 9339;
const FILE_PORT = 5198;
const TIMEOUT_MS = Number(process.env.TAVIN_BENCH_TIMEOUT_MS ?? 180000);

const TYPES = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(probe, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    try {
      const v = await probe();
      if (v) return v;
    } catch {
      // not up yet
    }
    await sleep(250);
  }
  throw new Error(`timed out waiting for ${what}`);
}

const results = join(repo, "bench", "results");
mkdirSync(results, { recursive: true });
const pdfPath = join(results, `pdf-${pages}.pdf`);
writeFileSync(pdfPath, makePdf(pages));

// The document comes from a server of our own beside the page's, on this machine.
const pdfBytes = readFileSync(pdfPath);
const files = createServer((_, res) => {
  res.writeHead(200, {
    "Content-Type": "application/pdf",
    "Access-Control-Allow-Origin": "*",
  });
  res.end(pdfBytes);
});
await new Promise((r) => files.listen(FILE_PORT, "127.0.0.1", r));

const children = [];
const servers = [files];
const profile = mkdtempSync(join(tmpdir(), "tavin-pdf-bench-"));
try {
  // The bench page is built as the program's page is (production React, bundled pdf.js) and
  // served from here with the same paths.
  const out = join(profile, "page");
  await new Promise((done, fail) => {
    const build = spawn(
      "npx",
      ["vite", "build", "--config", "bench/pdf/vite.config.ts", "--logLevel", "warn"],
      {
        cwd: join(repo, "web"),
        stdio: "inherit",
        env: {
          ...process.env,
          TAVIN_BENCH_OUT: out,
          VITE_CONFIG_NATIVE_IGNORE_WARNING: "true",
        },
      },
    );
    build.on("exit", (code) =>
      code === 0 ? done() : fail(new Error(`page build failed (${code})`)),
    );
  });
  const page = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(out, path);
    if (!file.startsWith(out) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": TYPES[extname(file)] ?? "application/octet-stream",
    });
    res.end(readFileSync(file));
  });
  await new Promise((r) => page.listen(PAGE_PORT, "127.0.0.1", r));
  servers.push(page);
  const base = `http://127.0.0.1:${PAGE_PORT}`;

  const chromium = spawn(
    "chromium",
    [
      "--headless=new",
      "--no-sandbox",
      "--disable-gpu",
      `--remote-debugging-port=${CDP_PORT}`,
      `--user-data-dir=${profile}`,
      "about:blank",
    ],
    { stdio: "ignore", detached: true },
  );
  children.push(chromium);
  const cdp = `http://127.0.0.1:${CDP_PORT}`;
  await until(async () => (await fetch(`${cdp}/json/version`)).ok, "Chromium");
  const url = `${base}/bench/pdf/index.html?pdf=${encodeURIComponent(`http://127.0.0.1:${FILE_PORT}/doc.pdf`)}`;
  const target = await (await fetch(`${cdp}/json/new?${encodeURI(url)}`, { method: "PUT" })).json();

  const ws = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((r, j) => {
    ws.onopen = r;
    ws.onerror = j;
  });
  let id = 0;
  const pending = new Map();
  const logs = [];
  ws.onmessage = (m) => {
    const msg = JSON.parse(m.data);
    if (msg.method === "Runtime.exceptionThrown")
      logs.push(msg.params.exceptionDetails?.exception?.description);
    if (msg.method === "Runtime.consoleAPICalled")
      logs.push(msg.params.args.map((a) => a.value ?? a.description).join(" "));
    pending.get(msg.id)?.(msg);
    pending.delete(msg.id);
  };
  const evaluate = (expression) =>
    new Promise((r) => {
      const n = ++id;
      pending.set(n, (msg) => r(msg.result?.result?.value));
      ws.send(
        JSON.stringify({
          id: n,
          method: "Runtime.evaluate",
          params: { expression, returnByValue: true },
        }),
      );
    });
  ws.send(JSON.stringify({ id: ++id, method: "Runtime.enable" }));
  const result = await until(
    async () => {
      const v = await evaluate("JSON.stringify(window.__benchResult ?? null)");
      return v && v !== "null" ? JSON.parse(v) : null;
    },
    "the bench page",
    TIMEOUT_MS,
  ).catch((e) => {
    console.error(logs.slice(-20).join("\n"));
    throw e;
  });
  ws.close();
  if (result.error) throw new Error(result.error);
  console.log(
    `PDF of ${pages} pages, median of ${result.runs} runs (built page, Chromium headless):`,
  );
  console.log(`  viewer, first page shown      ${result.viewerFirstPageMs.toFixed(1)} ms`);
  console.log(`  pdf.js alone, first page      ${result.pdfjsAloneFirstPageMs.toFixed(1)} ms`);
  console.log(`  viewer, jump to page 150      ${result.viewerJumpToPage150Ms.toFixed(1)} ms`);
  console.log(`  pages drawn at once           ${result.canvasesAfterFirstPage}`);
  writeFileSync(
    join(results, "pdf_first_page.json"),
    JSON.stringify({ pages, ...result }, null, 2),
  );
} finally {
  // Each child ends before its folders go: Chromium writes its profile until it exits.
  await Promise.all(
    children.map(
      (child) =>
        new Promise((done) => {
          if (child.exitCode !== null || child.signalCode !== null) return done();
          child.once("exit", done);
          setTimeout(done, 5000);
          try {
            process.kill(-child.pid, "SIGTERM");
          } catch {
            done();
          }
        }),
    ),
  );
  rmSync(profile, { recursive: true, force: true });
  for (const server of servers) server.close();
}
