// A value edited in a structured viewer's preview pane and saved changes only that value's bytes:
// one-line values, a YAML block scalar typed into with real keys, and values still in their field
// when Ctrl+S is pressed.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  returningUser,
  screenshotWindow,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { KEY, chord, click, find, focused, treeRow, type } from "./lib/interact.mjs";
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";
import { clickAt, wheelAt } from "./lib/pointer.mjs";

const root = join(TMP, "structured-edits");
const TOML =
  '# Settings\ntitle = "x" # name\n\n[owner]\nname = "Tom"\nwhen = 1979-05-27T07:32:00-08:00\npoints = [ { x = 1 }, { x = 2 } ]\n';
const CSV = 'name,size\r\n"b, quoted",10\r\na,9';
const WORKFLOW = `# Runs on every push
name: CI
on: [push, pull_request]

jobs:
  test:
    runs-on: ubuntu-latest
    steps:
      - uses: actions/checkout@v4
      - name: Install and test
        run: |
          npm ci
          npm test
      - name: Lint   # kept as written
        run: >-
          npx eslint .
          --max-warnings 0
`;
const JSON_FILE = '{\n    "name": "demo",\n    "retries": 3,\n    "a.b": "dotted"\n}\n';
const NOTES = 'id,note\r\n1,"first\r\nsecond"\r\n2,plain\r\n';
// A cell whose line breaks are a lone CR, then CRLF, in a file of LF lines.
const MIXED = 'id,note\n1,"one\rtwo\r\nthree"\n';
const COUNTS = '{\n  "retries": 3,\n  "ok": true\n}\n';
// Larger than the JSON viewer reads at once: its tree fills in while it is read.
const LARGE_JSON = JSON.stringify(
  {
    name: "demo",
    items: Array.from({ length: 40000 }, (_, i) => ({ id: i, tags: ["a", "b"], note: `n ${i}` })),
    last: { done: false },
  },
  null,
  2,
);
// Longer than the grid draws at once.
const LONG =
  ["id,note", ...Array.from({ length: 3000 }, (_, i) => `${i},note ${i}`)].join("\n") + "\n";

function makeProject() {
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  writeFileSync(join(root, "config.toml"), TOML);
  writeFileSync(join(root, "table.csv"), CSV);
  writeFileSync(join(root, "workflow.yml"), WORKFLOW);
  writeFileSync(join(root, "settings.json"), JSON_FILE);
  writeFileSync(join(root, "notes.csv"), NOTES);
  writeFileSync(join(root, "mixed.csv"), MIXED);
  writeFileSync(join(root, "counts.json"), COUNTS);
  writeFileSync(join(root, "long.csv"), LONG);
  writeFileSync(join(root, "large.json"), LARGE_JSON);
}

const saved = (name) => readFileSync(join(root, name), "utf8");

// The document shown is the named file's: the last one stays shown while the next is read.
const shownFile = (name) =>
  `//div[@role='tab' and @aria-selected='true'][contains(., ${JSON.stringify(name)})]` +
  ` | //div[contains(@class,'content-header')][contains(., ${JSON.stringify(name)})]`;

/** Opens the file and waits for its own viewer. */
async function show(app, name, viewer) {
  await click(app, treeRow(name));
  await find(app, shownFile(name), `${name} shown`);
  await find(app, `//div[contains(@class,'${viewer}')]`, `the viewer of ${name}`);
}

/** Opens the file in edit mode with real keys; the preview pane shows its viewer. */
async function openForEditing(app, name, viewer) {
  await show(app, name, viewer);
  await focusWindow();
  keys("ctrl+e");
  await find(app, `//div[contains(@class,'preview-pane')]//div[contains(@class,'${viewer}')]`);
}

async function openFolder(app) {
  await seedStorage(app, {
    ...returningUser(root),
    "tavin-settings": settingsRecord({
      onboardingCompleted: true,
      telemetryEnabled: false,
      defaultEditorViewMode: "preview",
    }),
  });
  await find(app, treeRow("config.toml"), "the folder's tree");
}

/** Opens the file, enters edit mode, types into the preview pane's field and saves. */
async function editAndSave(app, name, viewer, field, text) {
  await show(app, name, viewer);
  await chord(app, "e", { ctrl: true });
  const input = `//div[contains(@class,'preview-pane')]//input[@aria-label=${JSON.stringify(field)}]`;
  await find(app, input, `the field ${field} in the preview pane`);
  await type(app, input, text, KEY.enter);
  await chord(app, "s", { ctrl: true });
}

describe("structured edits", () => {
  let app;
  before(async () => {
    makeProject();
    app = await startApp();
    await openFolder(app);
  });
  after(async () => {
    await app?.delete();
  });

  test("a TOML value edit keeps comments, inline tables and date-times byte for byte", async () => {
    await editAndSave(app, "config.toml", "structured-data-viewer", "owner.name", "Ann");
    const expected = TOML.replace('"Tom"', '"Ann"');
    await waitFor(() => readFileSync(join(root, "config.toml"), "utf8") === expected, {
      what: "the saved TOML on disk",
    });
  });

  test("a CSV cell edit keeps CRLF line ends, quoting and the missing final line end", async () => {
    await chord(app, "Escape");
    await editAndSave(app, "table.csv", "csv-viewer", "row 2 column 2", "12");
    const expected = CSV.replace("a,9", "a,12");
    await waitFor(() => readFileSync(join(root, "table.csv"), "utf8") === expected, {
      what: "the saved CSV on disk",
    });
    assert.equal(readFileSync(join(root, "table.csv"), "utf8"), expected);
  });

  test("lines typed into a YAML block scalar are saved with Ctrl+S, the block kept as written", async () => {
    await chord(app, "Escape");
    await openForEditing(app, "workflow.yml", "structured-data-viewer");
    await click(app, "//button[text()='Expand all']");
    const field = '.preview-pane textarea[aria-label="jobs.test.steps.1.run"]';
    await clickAt(app, field);
    await focused(app, `//textarea[@aria-label="jobs.test.steps.1.run"]`);
    // The field holds "npm ci", "npm test" and the empty line after the final break.
    keys("ctrl+End", "Up", "End");
    typeText(" -- --coverage");
    keys("Return");
    typeText("npm run build");
    keys("ctrl+s"); // the focus is still in the field
    const expected = WORKFLOW.replace(
      "npm test\n",
      "npm test -- --coverage\n          npm run build\n",
    );
    await waitFor(() => saved("workflow.yml") === expected, { what: "the saved workflow" });
    assert.equal(saved("workflow.yml"), expected);
  });

  test("a JSON value still in its field when Ctrl+S is pressed is saved", async () => {
    keys("Escape", "Escape");
    await openForEditing(app, "settings.json", "structured-data-viewer");
    const field = '.preview-pane input[aria-label="a.b"]';
    await clickAt(app, field);
    await focused(app, `//input[@aria-label="a.b"]`);
    keys("ctrl+a");
    typeText("still typing");
    keys("ctrl+s");
    const expected = JSON_FILE.replace('"dotted"', '"still typing"');
    await waitFor(() => saved("settings.json") === expected, { what: "the saved JSON" });
    assert.equal(saved("settings.json"), expected);
  });

  // A quoted cell's line breaks as they were: the text field gives back line feeds.
  for (const [name, title, typeInto, expected] of [
    [
      "notes.csv",
      "a line added to a quoted CSV cell of a CRLF file is saved with CRLF",
      () => (keys("ctrl+End", "Return"), typeText("third")),
      NOTES.replace("second", "second\r\nthird"),
    ],
    [
      "mixed.csv",
      "one character typed into a CSV cell with a lone CR and a CRLF keeps both",
      () => (keys("ctrl+End"), typeText("!")),
      MIXED.replace("three", "three!"),
    ],
  ]) {
    test(title, async () => {
      keys("Escape", "Escape");
      await openForEditing(app, name, "csv-viewer");
      await clickAt(app, '.preview-pane textarea[aria-label="row 1 column 2"]');
      typeInto();
      keys("ctrl+s");
      await waitFor(() => saved(name) === expected, { what: `the saved ${name}` });
      assert.equal(saved(name), expected);
    });
  }

  test("a CSV cell being typed into, scrolled far out of view with the wheel, keeps its text and is saved", async () => {
    keys("Escape", "Escape");
    await openForEditing(app, "long.csv", "csv-viewer");
    await clickAt(app, '.preview-pane input[aria-label="row 2 column 2"]');
    keys("End");
    typeText(" typed");
    await wheelAt(app, ".preview-pane .csv-table", 80, { x: 100, y: 100 });
    // The rows next to it are no longer drawn: the view has left it.
    await waitFor(
      () =>
        app.execute(
          "return !document.querySelector('.preview-pane input[aria-label=\"row 3 column 2\"]');",
        ),
      { what: "the rows near the field left out" },
    );
    await focused(app, `//input[@aria-label="row 2 column 2"]`);
    typeText("!");
    keys("ctrl+s");
    const expected = LONG.replace("\n1,note 1\n", "\n1,note 1 typed!\n");
    await waitFor(() => saved("long.csv") === expected, { what: "the saved long.csv" });
    assert.equal(saved("long.csv"), expected);
  });

  test("a value of a large JSON document, typed into once it is read whole, is saved alone", async () => {
    keys("Escape", "Escape");
    await openForEditing(app, "large.json", "structured-data-viewer");
    // Fields come once the whole is read.
    const field = '.preview-pane input[aria-label="name"]';
    await find(app, `//div[contains(@class,'preview-pane')]//input[@aria-label="name"]`);
    await clickAt(app, field);
    await focused(app, `//input[@aria-label="name"]`);
    keys("ctrl+a");
    typeText("renamed");
    keys("Return", "ctrl+s");
    const expected = LARGE_JSON.replace('"demo"', '"renamed"');
    await waitFor(() => saved("large.json") === expected, { what: "the saved large JSON" });
    assert.equal(saved("large.json"), expected);
  });

  test("text that is no number, typed into a number field, is refused and writes nothing", async () => {
    keys("Escape", "Escape");
    await openForEditing(app, "counts.json", "structured-data-viewer");
    for (const [label, typed] of [
      ["retries", "abc"],
      ["retries", ""],
      ["ok", "ture"],
    ]) {
      const field = `.preview-pane input[aria-label="${label}"]`;
      await clickAt(app, field);
      await focused(app, `//input[@aria-label="${label}"]`);
      keys("ctrl+a", "BackSpace");
      if (typed) typeText(typed);
      keys("Return");
      await find(
        app,
        "//div[contains(@class,'edit-refused')]",
        `the refusal of ${JSON.stringify(typed)}`,
      );
      if (typed === "abc")
        screenshotWindow(join(process.env.TAVIN_E2E_LOGS ?? TMP, "number-refused.png"));
      await click(app, "//div[contains(@class,'edit-refused')]//button");
    }
    keys("ctrl+s");
    // The field shows the stored value again, and the file is as it was.
    await find(
      app,
      `//div[contains(@class,'preview-pane')]//input[@aria-label="retries" and @value="3"]`,
    );
    assert.equal(saved("counts.json"), COUNTS);
    await clickAt(app, '.preview-pane input[aria-label="retries"]');
    keys("ctrl+a");
    typeText("1.50");
    keys("Return", "ctrl+s");
    const expected = COUNTS.replace("3", "1.50");
    await waitFor(() => saved("counts.json") === expected, { what: "the saved JSON" });
  });
});
