// A value edited in a structured viewer's preview pane and saved changes only that value's bytes.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  returningUser,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { KEY, chord, click, find, treeRow, type } from "./lib/interact.mjs";

const root = join(TMP, "structured-edits");
const TOML =
  '# Settings\ntitle = "x" # name\n\n[owner]\nname = "Tom"\nwhen = 1979-05-27T07:32:00-08:00\npoints = [ { x = 1 }, { x = 2 } ]\n';
const CSV = 'name,size\r\n"b, quoted",10\r\na,9';

function makeProject() {
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  writeFileSync(join(root, "config.toml"), TOML);
  writeFileSync(join(root, "table.csv"), CSV);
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
  await click(app, treeRow(name));
  await find(app, `//div[contains(@class,'${viewer}')]`, `the viewer of ${name}`);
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
});
