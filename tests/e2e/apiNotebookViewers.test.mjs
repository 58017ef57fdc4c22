import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  seedStorage,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
} from "./lib/harness.mjs";
import { click, treeRow } from "./lib/interact.mjs";

const folder = join(TMP, "api-notebook-folder");
const escapeTarget = join(TMP, "made-by-notebook-output");

const petstore = `openapi: 3.0.3
info:
  title: Pet Store
  version: 1.0.0
paths:
  /pets:
    get:
      tags: [pets]
      summary: List pets
      responses:
        "200":
          description: the pets
          content:
            application/json:
              schema:
                type: array
                items: { $ref: "#/components/schemas/Pet" }
    post:
      tags: [pets]
      summary: Add a pet
      requestBody:
        required: true
        content:
          application/json:
            schema: { $ref: "#/components/schemas/Pet" }
      responses:
        "201": { description: made }
  /health:
    get:
      summary: Health
      responses:
        "204": { description: up }
components:
  schemas:
    Pet:
      type: object
      required: [name]
      properties:
        id: { type: integer, minimum: 1 }
        name: { type: string, example: Rex }
        born: { type: string, format: date }
`;

const swagger = JSON.stringify(
  {
    swagger: "2.0",
    info: { title: "Orders", version: "2" },
    paths: {
      "/orders": {
        post: {
          tags: ["orders"],
          summary: "Place an order",
          parameters: [
            {
              name: "body",
              in: "body",
              required: true,
              schema: { $ref: "#/definitions/Order" },
            },
            { name: "note", in: "formData", type: "string" },
          ],
          responses: { 200: { description: "placed" } },
        },
      },
      "/orders/{id}": {
        get: {
          tags: ["orders", "lookup"],
          summary: "One order",
          parameters: [{ name: "id", in: "path", required: true, type: "integer" }],
          responses: {
            200: {
              description: "found",
              schema: { $ref: "#/definitions/Order" },
            },
          },
        },
      },
    },
    definitions: {
      Order: {
        type: "object",
        properties: {
          quantity: { type: "integer", minimum: 3 },
          paid: { type: "boolean" },
        },
      },
    },
  },
  null,
  2,
);

// A 1 x 1 PNG.
const png =
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// The HTML output reports what it can reach, and tries the native bridge with a made-up token.
const probe = `<p id="out">html output</p><script>
var r = { own: typeof window.__TAVIN__ };
try { r.parentBridge = typeof parent.__TAVIN__; } catch (e) { r.parentBridge = "blocked"; }
try { r.parentDocument = typeof parent.document.body; } catch (e) { r.parentDocument = "blocked"; }
var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavin;
r.handler = typeof h;
function done(reply) { r.reply = String(reply); parent.postMessage({ notebookProbe: r }, "*"); }
if (h) {
  h.postMessage(JSON.stringify({ token: "guess", cmd: "create_directory",
    args: JSON.stringify({ path: ${JSON.stringify(escapeTarget)} }) })).then(done, done);
} else done("no handler");
</script>`;

const notebook = JSON.stringify({
  nbformat: 4,
  metadata: { kernelspec: { display_name: "Python 3", language: "python" } },
  cells: [
    { cell_type: "markdown", source: ["# Analysis\n", "Some *notes*."] },
    {
      cell_type: "code",
      execution_count: 0,
      source: ["import math\n", "print(math.pi)"],
      outputs: [
        {
          output_type: "stream",
          name: "stdout",
          text: "\u001b[1m3.14159\u001b[0m\n",
        },
        {
          output_type: "display_data",
          data: { "image/png": png, "text/plain": "<Figure>" },
        },
        {
          output_type: "execute_result",
          data: { "text/html": probe, "text/plain": "probe" },
        },
      ],
    },
  ],
});

/** The endpoint row of this method and path. */
function endpointRow(method, path) {
  return `//button[contains(@class,'openapi-endpoint-row')][span[text()=${JSON.stringify(method)}]][span[text()=${JSON.stringify(path)}]]`;
}

const texts = (app, selector) =>
  app.execute(
    `return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim());`,
    selector,
  );

describe("OpenAPI and notebook viewers", () => {
  let app;
  before(async () => {
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, "petstore.yaml"), petstore);
    writeFileSync(join(folder, "orders.json"), swagger);
    writeFileSync(join(folder, "analysis.ipynb"), notebook);
    app = await startApp();
    // Onboarding done and the folder open, as a returning user has it.
    await seedStorage(app, {
      "tavin-settings": settingsRecord({ onboardingCompleted: true }),
      "tavin-storage": storageRecord({ selectedFolder: folder }),
    });
    await waitFor(async () => (await texts(app, ".file-tree-item")).length >= 3, {
      what: "the folder's tree",
    });
  });
  after(async () => {
    // The suites share one home folder: later ones expect a first start.
    await app?.execute("localStorage.clear();").catch(() => {});
    await app?.delete();
  });

  test("an OpenAPI 3 description shows its endpoints by tag and an example body", async () => {
    await click(app, treeRow("petstore.yaml"));
    const tags = await waitFor(
      async () => {
        const t = await texts(app, ".openapi-tag-header");
        return t.length > 0 && t;
      },
      { what: "the OpenAPI tag list" },
    );
    assert.deepEqual(tags, ["▼pets2 endpoints", "▼default1 endpoint"]);
    assert.deepEqual(await texts(app, ".openapi-endpoint-row"), [
      "get/petsList pets",
      "post/petsAdd a pet",
      "get/healthHealth",
    ]);
    await click(app, endpointRow("post", "/pets"));
    const example = await waitFor(
      async () => (await texts(app, ".openapi-request-body .openapi-example"))[0],
      { what: "the request body example" },
    );
    assert.deepEqual(JSON.parse(example), {
      id: 1,
      name: "Rex",
      born: "2026-01-15",
    });
  });

  test("a Swagger 2 description shows its endpoints by tag and an example body", async () => {
    await click(app, treeRow("orders.json"));
    const tags = await waitFor(
      async () => {
        const t = await texts(app, ".openapi-tag-header");
        return t.some((x) => x.startsWith("▼orders")) && t;
      },
      { what: "the Swagger tag list" },
    );
    assert.deepEqual(tags, ["▼orders2 endpoints", "▼lookup1 endpoint"]);
    await click(app, endpointRow("post", "/orders"));
    const example = await waitFor(
      async () => (await texts(app, ".openapi-request-body .openapi-example"))[0],
      { what: "the request body example" },
    );
    assert.deepEqual(JSON.parse(example), { quantity: 3, paid: true });
  });

  test("a notebook renders its cells and outputs, and its HTML output cannot reach the bridge", async () => {
    await app.execute(`
      window.__probes = [];
      window.addEventListener("message", (e) => { if (e.data && e.data.notebookProbe) window.__probes.push(e.data.notebookProbe); });`);
    await click(app, treeRow("analysis.ipynb"));
    const headers = await waitFor(
      async () => {
        const t = await texts(app, ".notebook-cell-header");
        return t.length === 2 && t;
      },
      { what: "the notebook's cells" },
    );
    assert.deepEqual(headers, ["Markdown", "[In 0] Code"]);
    assert.deepEqual(await texts(app, ".notebook-markdown-cell h1"), ["Analysis"]);
    assert.deepEqual(await texts(app, ".notebook-text-output"), ["3.14159"]);
    const image = await waitFor(
      () =>
        app.execute(`const img = document.querySelector(".notebook-image-output");
                     return img && img.complete && img.naturalWidth;`),
      { what: "the image output" },
    );
    assert.equal(image, 1);
    const frame = await app.execute(
      `const f = document.querySelector(".notebook-html-output"); return [f.getAttribute("sandbox"), f.title];`,
    );
    assert.deepEqual(frame, ["allow-scripts", "Output 2"]);
    const [report] = await waitFor(
      async () => {
        const p = await app.execute("return window.__probes;");
        return p.length > 0 && p;
      },
      { what: "the HTML output's report" },
    );
    assert.equal(report.own, "undefined");
    assert.equal(report.parentBridge, "blocked");
    assert.equal(report.parentDocument, "blocked");
    assert.equal(existsSync(escapeTarget), false, `the output reached the bridge: ${report.reply}`);
  });
});
