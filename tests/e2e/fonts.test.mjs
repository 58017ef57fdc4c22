// The families the settings' font lists name that this machine's web view can't draw: the
// program tells the page before its first script, and the page leaves them out of its lists.
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { seedStorage, settingsRecord, startApp, TMP, waitForExit } from "./lib/harness.mjs";
import { launcher } from "./lib/launcher.mjs";

// The machine's fonts, and two more: a copy of DejaVu Sans read as "Inter" and one of DejaVu
// Sans Mono read as "Menlo", as a user who has those would have them.
function fontsWithTwoMore() {
  const folder = join(TMP, "fonts");
  mkdirSync(join(folder, "files"), { recursive: true });
  const added = { Inter: "DejaVuSans.ttf", Menlo: "DejaVuSansMono.ttf" };
  const rules = Object.entries(added).map(([family, file]) => {
    const copy = join(folder, "files", `${family}.ttf`);
    copyFileSync(`/usr/share/fonts/truetype/dejavu/${file}`, copy);
    return `<match target="scan"><test name="file"><string>${copy}</string></test>
      <edit name="family" mode="assign_replace"><string>${family}</string></edit></match>`;
  });
  const config = join(folder, "fonts.conf");
  writeFileSync(
    config,
    `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
    <fontconfig><include>/etc/fonts/fonts.conf</include><dir>${join(folder, "files")}</dir>
    <cachedir>${join(folder, "cache")}</cachedir>${rules.join("")}</fontconfig>`,
  );
  return config;
}

// For each family the page's build listed, whether the web view draws text in it: a family it
// passes over measures exactly as the generic family after it, whichever that is.
const WHAT_THE_WEB_VIEW_DRAWS = `
  const done = arguments[0];
  fetch("/font-families.json").then((r) => r.json()).then((families) => {
    const c = document.createElement("canvas").getContext("2d");
    const text = "The quick brown fox jumps over the lazy dog 0123456789 WMiil";
    const width = (font) => { c.font = "48px " + font; return c.measureText(text).width; };
    const drawn = (family) => ["monospace", "serif", "cursive"].some(
      (generic) => width(JSON.stringify(family) + ", " + generic) !== width(generic));
    done({ families, drawn: families.filter(drawn), told: window.__TAVIN_UNRESOLVED_FONTS__,
           frozen: Object.isFrozen(window.__TAVIN_UNRESOLVED_FONTS__) });
  }, (e) => done({ error: String(e) }));`;

describe("font families at start", () => {
  let app;
  before(async () => {
    const run = launcher("fonts", { FONTCONFIG_FILE: fontsWithTwoMore() });
    app = await startApp(run.script);
    await seedStorage(app, {
      "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
    });
  });
  after(async () => {
    await app?.delete();
    await waitForExit();
  });

  test("the page is told exactly the families the web view passes over", async () => {
    const seen = await app.executeAsync(WHAT_THE_WEB_VIEW_DRAWS);
    assert.equal(seen.error, undefined);
    assert.ok(seen.families.length > 20, `${seen.families.length} families listed`);
    assert.equal(seen.frozen, true);
    for (const family of ["Inter", "Menlo", "DejaVu Sans"]) {
      assert.ok(!seen.told.includes(family), `${family} told missing`);
    }
    assert.deepEqual(
      [...seen.told].sort(),
      seen.families.filter((f) => !seen.drawn.includes(f)).sort(),
    );
  });

  test("the offered lists lose what is missing; what the user typed and named stays", async () => {
    const fonts = () =>
      app.execute(`const s = getComputedStyle(document.documentElement);
        return ["--font-ui", "--font-document", "--font-mono"].map((v) => s.getPropertyValue(v).trim());`);
    // The default lists.
    assert.deepEqual(await fonts(), ["Inter, sans-serif", "Inter, sans-serif", "Menlo, monospace"]);
    // A list typed by the user, and an offered one whose missing family the user's CSS names.
    await seedStorage(app, {
      "tavin-settings": settingsRecord({
        onboardingCompleted: true,
        telemetryEnabled: false,
        fontFamilyUI: "Poppins, system-ui, serif",
        fontFamilyMono: "'Fira Code', ui-monospace, SFMono-Regular, monospace",
        customizations: {
          bundleId: "vscode-dark",
          customCss: "@font-face { font-family: 'Fira Code'; src: local('DejaVu Sans Mono'); }",
        },
      }),
    });
    assert.deepEqual(await fonts(), [
      "Poppins, system-ui, serif",
      "Inter, sans-serif",
      '"Fira Code", monospace',
    ]);
  });
});
