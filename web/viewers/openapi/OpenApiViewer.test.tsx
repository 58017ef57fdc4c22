import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { OpenApiViewer } from "./OpenApiViewer";

// Texts are looked up by key here; options are shown so counts and queries can be checked.
const keyTranslation = vi.hoisted(() => ({
  t: (key: string, options?: Record<string, unknown>) =>
    options ? `${key} ${JSON.stringify(options)}` : key,
}));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const description = {
  openapi: "3.0.0",
  info: {
    title: "Pets",
    version: "1.2",
    description: "<b>bold</b> **not markdown**",
    contact: { name: "Team", email: "team@example.com", url: "javascript:alert(1)" },
    license: { name: "MIT", url: "https://example.com/mit" },
  },
  servers: [{ url: "https://api.example.com", description: "live" }],
  paths: {
    "/pets": {
      get: {
        tags: ["pets"],
        summary: "List pets",
        parameters: [
          { name: "limit", in: "query", schema: { type: "integer", minimum: 0, default: 0 } },
        ],
        responses: {
          "200": {
            description: "the pets",
            content: {
              "application/json": {
                schema: { type: "array", items: { $ref: "#/components/schemas/Pet" } },
              },
            },
          },
          "404": { description: "none" },
        },
      },
      post: {
        tags: ["pets"],
        summary: "Add a pet",
        deprecated: true,
        requestBody: {
          required: true,
          content: {
            "application/xml": { schema: { $ref: "#/components/schemas/Pet" } },
            "application/json": { schema: { $ref: "#/components/schemas/Pet" } },
          },
        },
        responses: { "201": { description: "made" }, default: { description: "failed" } },
      },
    },
    "/health": { get: { summary: "Health", responses: { "204": { description: "up" } } } },
  },
  components: {
    schemas: {
      Pet: {
        type: "object",
        required: ["name"],
        properties: {
          name: { type: "string", example: "Rex" },
          age: { type: "integer", minimum: 0 },
          parent: { $ref: "#/components/schemas/Pet" },
        },
      },
    },
  },
};
const content = JSON.stringify(description, null, 2);

const rowTexts = (selector: string) =>
  [...document.querySelectorAll(selector)].map((el) => el.textContent);

function selectEndpoint(path: string, method: string) {
  const row = [...document.querySelectorAll(".openapi-endpoint-row")].find(
    (el) =>
      el.textContent?.includes(path) && el.querySelector(".method-badge")?.textContent === method,
  )!;
  fireEvent.click(row);
}

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("OpenApiViewer", () => {
  it("lists endpoints by tag and shows the information panel until one is chosen", () => {
    render(<OpenApiViewer content={content} fileName="pets.json" />);
    expect(rowTexts(".openapi-tag-header")).toEqual([
      '▼petsviewers.openapi.endpoints {"count":2}',
      '▼defaultviewers.openapi.endpoints {"count":1}',
    ]);
    expect(rowTexts(".openapi-endpoint-row")).toEqual([
      "get/petsList pets",
      "post/petsAdd a pet",
      "get/healthHealth",
    ]);
    const info = document.querySelector(".openapi-info")!;
    expect(info.querySelector(".openapi-description")!.textContent).toBe(
      "<b>bold</b> **not markdown**",
    );
    expect(info.querySelector("b")).toBeNull();
    // Only http, https and mailto become links.
    expect([...info.querySelectorAll("a")].map((a) => a.getAttribute("href"))).toEqual([
      "mailto:team@example.com",
      "https://example.com/mit",
    ]);
    expect(within(info as HTMLElement).getByText("javascript:alert(1)").tagName).toBe("SPAN");
    fireEvent.click(screen.getByText("pets"));
    expect(rowTexts(".openapi-endpoint-row")).toHaveLength(1);
  });

  it("opens document links through the system and copies server addresses", async () => {
    const fake = installFakeBridge({ "plugin:shell|open": () => null });
    render(<OpenApiViewer content={content} fileName="pets.json" />);
    fireEvent.click(screen.getByText("MIT"));
    await act(async () => {});
    expect(fake.calls).toEqual([
      { cmd: "plugin:shell|open", args: { path: "https://example.com/mit" } },
    ]);
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    fireEvent.click(screen.getByLabelText("viewers.openapi.copyUrl"));
    expect(writeText).toHaveBeenCalledWith("https://api.example.com");
  });

  it("shows an endpoint's parameters, request body, responses and generated example", () => {
    render(<OpenApiViewer content={content} fileName="pets.json" />);
    selectEndpoint("/pets", "post");
    const detail = document.querySelector(".openapi-endpoint-detail")!;
    expect(detail.querySelector(".openapi-deprecated-warning")).not.toBeNull();
    // JSON is chosen first among several media types; the tree starts with the root and its properties open.
    const body = detail.querySelector(".openapi-request-body")!;
    expect(body.querySelector('[aria-pressed="true"]')!.textContent).toBe("application/json");
    expect(rowTexts(".openapi-request-body .openapi-schema-row")).toEqual([
      "▼object",
      "name*string",
      "ageinteger≥0",
      // The body's schema is Pet itself, so its self-reference shows at the second level.
      "parent$ref → Pet",
    ]);
    expect(JSON.parse(body.querySelector(".openapi-example")!.textContent!)).toEqual({
      name: "Rex",
      age: 0,
    });
    // Only the first 2xx response starts open.
    const responses = [...detail.querySelectorAll(".openapi-response > button")];
    expect(responses.map((r) => r.getAttribute("aria-expanded"))).toEqual(["true", "false"]);
    expect(responses[1]!.textContent).toContain("viewers.openapi.noContent");
  });

  it("keeps the expanded responses and media choice across endpoints until the view is switched", () => {
    render(<OpenApiViewer content={content} fileName="pets.json" />);
    selectEndpoint("/pets", "post");
    fireEvent.click(screen.getByText("application/xml"));
    selectEndpoint("/pets", "get");
    const expanded = () =>
      [...document.querySelectorAll(".openapi-response > button")].map(
        (r) =>
          `${r.querySelector(".openapi-status")!.textContent}:${r.getAttribute("aria-expanded")}`,
      );
    // The state set for the first endpoint ("201" open) carries over, so "200" stays closed here.
    expect(expanded()).toEqual(["200:false", "404:false"]);
    const table = document.querySelector(".openapi-parameters")!;
    expect(table.textContent).toContain("viewers.openapi.queryParameters");
    expect(table.querySelector("tbody")!.textContent).toBe(
      "limitinteger——viewers.openapi.default: 0",
    );
    selectEndpoint("/pets", "post");
    expect(document.querySelector(".openapi-request-body [aria-pressed=true]")!.textContent).toBe(
      "application/xml",
    );
    // Switching views away and back starts the panel anew, from the endpoint still chosen.
    fireEvent.click(screen.getByText("viewers.openapi.rawView"));
    fireEvent.click(screen.getByText("viewers.openapi.apiView"));
    expect(document.querySelector(".openapi-request-body [aria-pressed=true]")!.textContent).toBe(
      "application/json",
    );
    expect(expanded()).toEqual(["201:true", "default:false"]);
  });

  it("searches paths, summaries and methods and says when nothing matches", () => {
    render(<OpenApiViewer content={content} fileName="pets.json" />);
    const search = screen.getByPlaceholderText("viewers.openapi.searchPlaceholder");
    fireEvent.change(search, { target: { value: "POST" } });
    expect(rowTexts(".openapi-endpoint-row")).toEqual(["post/petsAdd a pet"]);
    fireEvent.change(search, { target: { value: " zebra " } });
    expect(document.querySelector(".openapi-no-results")!.textContent).toBe(
      'viewers.openapi.noResults {"query":"zebra"}',
    );
  });

  it("says that a description of webhooks alone describes no paths", () => {
    const hooks = JSON.stringify({
      openapi: "3.1.0",
      info: { title: "Hooks", version: "1" },
      webhooks: { newPet: { post: { responses: { "200": { description: "ok" } } } } },
    });
    render(<OpenApiViewer content={hooks} fileName="hooks.json" />);
    expect(document.querySelector(".openapi-no-paths")!.textContent).toBe(
      "viewers.openapi.noPaths",
    );
    expect(screen.getByText("Hooks")).toBeTruthy();
    expect(screen.queryByText("viewers.openapi.selectEndpoint")).toBeNull();
  });

  it("shows the parse error and the source for a document that does not read", () => {
    render(<OpenApiViewer content={"openapi: [unclosed"} fileName="broken" />);
    expect(screen.getByText("viewers.openapi.parseError")).toBeTruthy();
    expect(document.querySelector(".code-viewer")!.textContent).toContain("openapi: [unclosed");
  });

  it("shows only the API view in preview", () => {
    render(<OpenApiViewer content={content} fileName="pets.json" previewOnly />);
    expect(document.querySelector(".viewer-header")).toBeNull();
    expect(document.querySelector(".openapi-search")).toBeNull();
    expect(document.querySelector(".openapi-tag-list")).not.toBeNull();
  });

  it.each([
    ["PETS.JSON", content, (text: string) => JSON.parse(text).info.title],
    ["pets", "openapi: 3.0.0\n# kept\ninfo:\n  title: Pets\npaths: {}\n", (text: string) => text],
  ])("edits the unresolved text of %s in the tree view", (fileName, source, read) => {
    const onChange = vi.fn();
    render(<OpenApiViewer content={source} fileName={fileName} onChange={onChange} />);
    fireEvent.click(screen.getByText("viewers.openapi.treeView"));
    const field = [...document.querySelectorAll<HTMLInputElement>(".data-tree-row input")].find(
      (input) => input.value === "Pets",
    )!;
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "Cats" } });
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledTimes(1);
    const written = onChange.mock.calls[0]![0] as string;
    if (fileName === "PETS.JSON") {
      expect(read(written)).toBe("Cats");
      // References stay as written; the rest of the file is untouched.
      expect(written).toBe(content.replace('"title": "Pets"', '"title": "Cats"'));
    } else {
      expect(read(written)).toBe("openapi: 3.0.0\n# kept\ninfo:\n  title: Cats\npaths: {}\n");
    }
  });
});
