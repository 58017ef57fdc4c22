// The search panel in the real program, run through bench/workspace/run.sh: from Enter in the
// query field to the first results painted, beside the command alone (the call and its parsed
// reply) in the same page, medians of alternated rounds with the load. Two folders: 500 short
// notes with a few matches each, and a book of 2,681 chapters of prose, where a word that is
// everywhere fills the reply's 500 files with long lines.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  TMP,
  returningUser,
  seedStorage,
  startApp,
  waitFor,
} from "../../tests/e2e/lib/harness.mjs";
import { alternate, loadAverage, median } from "../lib/page.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 5);
const GOAL = 2;
// TAVIN_BENCH_SMALL: a short book, only to show that the benchmark runs.
const CHAPTERS = process.env.TAVIN_BENCH_SMALL ? 40 : 2681;

function writeNotes(folder) {
  mkdirSync(join(folder, "docs"), { recursive: true });
  for (let i = 0; i < 500; i++) {
    const matches = i % 10 === 0 ? 12 : 3;
    const lines = [];
    for (let m = 0; m < matches; m++)
      lines.push(`line ${m} mentions the needle in passing`, "filler");
    writeFileSync(join(folder, "docs", `file-${String(i).padStart(3, "0")}.md`), lines.join("\n"));
  }
}

// Seeded, so every run writes the same book.
function writeBook(folder) {
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const words = (
    "the of and to in a was that he she it his her with as for had on at by not but from " +
    "they were all this which one there be or an said so when them we what would been up " +
    "river morning window garden letter evening silence shadow harbour lantern orchard"
  ).split(" ");
  for (let chapter = 0; chapter < CHAPTERS; chapter++) {
    const part = join(folder, `part-${String(chapter % 40).padStart(2, "0")}`);
    mkdirSync(part, { recursive: true });
    const paragraphs = [`# Chapter ${chapter + 1}`, ""];
    const count = 8 + Math.floor(random() * 30);
    for (let p = 0; p < count; p++) {
      const length = 40 + Math.floor(random() * 140);
      const sentence = [];
      for (let w = 0; w < length; w++) sentence.push(words[Math.floor(random() * words.length)]);
      paragraphs.push(sentence.join(" ") + ".", "");
    }
    writeFileSync(join(part, `chapter-${chapter + 1}.md`), paragraphs.join("\n"));
  }
}

const CORPORA = [
  { name: "500 notes", folder: join(TMP, "search-notes"), write: writeNotes, query: "needle" },
  {
    name: `a book of ${CHAPTERS.toLocaleString("en")} chapters`,
    folder: join(TMP, "search-book"),
    write: writeBook,
    query: "river",
  },
  { name: "the same book, a word on every line", folder: join(TMP, "search-book"), query: "the" },
];

// Puts the query into the field as typing would, and answers once the panel has taken it (the
// search button enabled for it): a program just started can still be drawing the panel, and a
// query set too early is drawn over. Nothing is timed here.
const TYPE_QUERY = `
  const [query, done] = arguments;
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
  const end = performance.now() + 10000;
  const attempt = () => {
    const input = document.querySelector(".search-panel input[type=text]");
    const button = document.querySelector(".search-panel .search-button");
    if (input && input.value === query && button && !button.disabled) return done(true);
    if (performance.now() > end) return done({ error: "the search field did not take the query" });
    if (input && input.value !== query) {
      setValue.call(input, query);
      input.dispatchEvent(new Event("input", { bubbles: true }));
    }
    setTimeout(attempt, 50);
  };
  attempt();`;

// Presses Enter in the query field, and times to the second frame after the first result cards
// are in the page with the search ended: the first frame holding them has been drawn by then.
// Cards of an earlier round don't count: the search must have been seen running first. A round
// that doesn't end says what the panel showed instead.
const TIME_PANEL = `
  const done = arguments[0];
  const input = document.querySelector(".search-panel input[type=text]");
  const button = () => document.querySelector(".search-panel .search-button");
  let started = false;
  let seen = false;
  const check = () => {
    if (button()?.disabled) started = true;
    if (seen || !started || button()?.disabled) return;
    if (!document.querySelector(".search-result-card")) return;
    seen = true;
    observer.disconnect();
    document.querySelector(".search-results").getBoundingClientRect();
    const laidOut = performance.now() - start;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      clearTimeout(deadline);
      done({
        ms: performance.now() - start,
        laidOut,
        cards: document.querySelectorAll(".search-result-card").length,
      });
    }));
  };
  const observer = new MutationObserver(check);
  observer.observe(document.body, { subtree: true, childList: true, attributes: true });
  const deadline = setTimeout(() => {
    observer.disconnect();
    done({ error: "no results drawn: " + JSON.stringify({ started, seen,
      query: input.value, button: button()?.textContent,
      panel: document.querySelector(".search-results")?.innerText.slice(0, 200) }) });
  }, 25000);
  const start = performance.now();
  input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
  check();`;

// The command in the same page, to its parsed reply.
const TIME_COMMAND = `
  const [path, query, done] = arguments;
  const args = JSON.stringify({ path, query,
    options: { caseSensitive: false, regex: false, extensionFilter: [], folderFilter: "" } });
  const t0 = performance.now();
  window.__TAVIN__.invoke("search_files", args).then((reply) => {
    const files = JSON.parse(reply).length;
    done({ ms: performance.now() - t0, files, bytes: reply.length });
  });`;

async function measure(corpus) {
  corpus.write?.(corpus.folder);
  const app = await startApp();
  try {
    await seedStorage(app, returningUser(corpus.folder));
    await waitFor(() => app.execute("return !!document.querySelector('.main-layout');"), {
      what: "the main layout",
    });
    await app.execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: "F", ctrlKey: true, shiftKey: true, bubbles: true }));`,
    );
    await waitFor(() => app.execute("return !!document.querySelector('.search-panel');"));
    let reply;
    let cards;
    const laidOut = [];
    const samples = await alternate(RUNS, {
      panel: async (i) => {
        const typed = await app.executeAsync(TYPE_QUERY, corpus.query);
        if (typed !== true) throw new Error(typed.error);
        const r = await app.executeAsync(TIME_PANEL);
        if (r.error) throw new Error(r.error);
        cards = r.cards;
        if (i >= 0) laidOut.push(r.laidOut);
        return r.ms;
      },
      command: async () => {
        reply = await app.executeAsync(TIME_COMMAND, corpus.folder, corpus.query);
        return reply.ms;
      },
    });
    const panel = median(samples.panel);
    const command = median(samples.command);
    console.log(
      `search panel, ${corpus.name}, "${corpus.query}" (${reply.files} files, a reply of ` +
        `${(reply.bytes / 1e6).toFixed(1)} MB), medians of ${RUNS} alternated rounds (${loadAverage()}): ` +
        `Enter to results painted ${panel.toFixed(1)} ms (${cards} cards drawn; laid out after ` +
        `${median(laidOut).toFixed(1)} ms), the command ${command.toFixed(1)} ms, ratio ` +
        `${(panel / command).toFixed(2)} (goal <= ${GOAL}; laid out ${(median(laidOut) / command).toFixed(2)})`,
    );
    return {
      corpus: corpus.name,
      query: corpus.query,
      files: reply.files,
      samplesMs: samples,
      laidOutMs: laidOut,
    };
  } finally {
    await app.delete();
  }
}

const measured = [];
for (const corpus of CORPORA) measured.push(await measure(corpus));
mkdirSync("bench/results", { recursive: true });
const file = `bench/results/search-panel-${new Date().toISOString().replace(/[:.]/g, "-")}.json`;
writeFileSync(file, JSON.stringify({ runs: RUNS, corpora: measured }, null, 2) + "\n");
