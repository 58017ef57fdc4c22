import {
  endpointKey,
  formatExtension,
  groupByTag,
  parseApiDescription,
  type ApiEndpoint,
} from "./apiDescription";

const openapi3 = JSON.stringify({
  openapi: "3.0.3",
  info: { title: "Pets", version: 2 },
  servers: [{ url: "https://api.example.com/v1", description: "live" }],
  components: {
    securitySchemes: { bearer: { type: "http", scheme: "bearer", bearerFormat: "JWT" } },
    schemas: { Pet: { type: "object", properties: { id: { type: "integer" } } } },
    parameters: { Limit: { name: "limit", in: "query", schema: { type: "integer" } } },
  },
  paths: {
    "/pets/{id}": {
      parameters: [
        { name: "id", in: "path", required: true, description: "shared" },
        { name: "id", in: "header", description: "same name, other place" },
        { $ref: "#/components/parameters/Limit" },
      ],
      "x-extension": { note: "not a method" },
      post: { summary: "second in order" },
      get: {
        tags: ["pets", "read"],
        parameters: [
          { name: "verbose", in: "query" },
          { name: "id", in: "path", required: true, description: "own" },
        ],
        responses: {
          "200": {
            description: "ok",
            content: { "application/json": { schema: { $ref: "#/components/schemas/Pet" } } },
          },
          default: { description: "error" },
        },
      },
    },
  },
});

const swagger2 = `
swagger: "2.0"
info: { title: Store }
consumes: [application/xml]
securityDefinitions:
  basicAuth: { type: basic }
  oauth: { type: oauth2, flow: implicit }
definitions:
  Order: { type: object, example: { id: 1 } }
paths:
  /orders/{id}:
    parameters:
      - { name: id, in: path, required: true, type: string }
    put:
      consumes: [application/json, text/plain]
      produces: [application/json]
      parameters:
        - { name: id, in: path, type: integer, format: int64 }
        - { name: file, in: formData, type: file }
        - { name: state, in: query, type: string, enum: [open, closed] }
        - { name: body, in: body, required: true, schema: { $ref: "#/definitions/Order" } }
      responses:
        200:
          description: saved
          schema: { $ref: "#/definitions/Order" }
          examples: { application/json: { id: 7 } }
        204: { description: nothing }
`;

const names = (e: ApiEndpoint) =>
  e.parameters.map((p) => `${p.in}:${p.name}:${p.description ?? ""}`);

describe("OpenAPI 3 normalisation", () => {
  const api = parseApiDescription(openapi3, "pets.json");

  it("reads the version, info, servers and security schemes", () => {
    expect(api.version).toBe("3.0");
    expect(api.info).toMatchObject({ title: "Pets", version: "2" });
    expect(api.servers).toEqual([{ url: "https://api.example.com/v1", description: "live" }]);
    expect(api.securitySchemes.bearer).toMatchObject({ type: "http", scheme: "bearer" });
  });

  it("lists methods in the fixed order and replaces path-item parameters of the same name and place", () => {
    expect(api.endpoints.map(endpointKey)).toEqual(["get:/pets/{id}", "post:/pets/{id}"]);
    const [get, post] = api.endpoints;
    expect(names(get!)).toEqual([
      "path:id:own",
      "header:id:same name, other place",
      "query:limit:",
      "query:verbose:",
    ]);
    expect(names(post!)).toEqual([
      "path:id:shared",
      "header:id:same name, other place",
      "query:limit:",
    ]);
  });

  it("resolves response schemas and keeps responses without content", () => {
    const get = api.endpoints[0]!;
    expect(get.responses.map((r) => r.statusCode)).toEqual(["200", "default"]);
    expect(get.responses[0]!.content["application/json"]!.schema).toMatchObject({
      type: "object",
      properties: { id: { type: "integer" } },
    });
    expect(get.responses[1]!.content).toEqual({});
  });
});

describe("Swagger 2 normalisation", () => {
  const api = parseApiDescription(swagger2, "store.yaml");
  const put = api.endpoints[0]!;

  it("builds the default server and the security schemes", () => {
    expect(api.version).toBe("2.0");
    expect(api.servers).toEqual([{ url: "https://localhost/" }]);
    expect(api.securitySchemes.basicAuth!.scheme).toBe("basic");
    expect(api.securitySchemes.oauth!.scheme).toBe("implicit");
    expect(api.info.version).toBe("");
  });

  it("lists path-item and operation parameters both, drops formData and types bare parameters", () => {
    expect(names(put)).toEqual(["path:id:", "path:id:", "query:state:"]);
    expect(put.parameters[1]!.schema).toEqual({ type: "integer", format: "int64" });
    expect(put.parameters[2]!.schema).toEqual({ type: "string", enum: ["open", "closed"] });
  });

  it("turns the body into a request body per consumed type and schemas into response content", () => {
    expect(put.requestBody!.required).toBe(true);
    expect(Object.keys(put.requestBody!.content)).toEqual(["application/json", "text/plain"]);
    expect(put.requestBody!.content["text/plain"]!.example).toEqual({ id: 1 });
    expect(put.responses[0]!.content).toEqual({
      "application/json": { schema: { type: "object", example: { id: 1 } }, example: { id: 7 } },
    });
    expect(put.responses[1]!.content).toEqual({});
  });

  it("joins schemes, host and base path into the servers", () => {
    const doc = JSON.stringify({
      swagger: "2.0",
      schemes: ["http", "wss"],
      host: "h:8080",
      basePath: "/api",
      paths: {},
    });
    expect(parseApiDescription(doc, "s.json").servers.map((s) => s.url)).toEqual([
      "http://h:8080/api",
      "wss://h:8080/api",
    ]);
  });
});

describe("reading the document", () => {
  it.each([
    ["a.json", "json"],
    ["A.JSON", "json"],
    ["a.yml", "yml"],
    ["openapi", "yaml"],
    ["v1.0.json", "json"],
  ])("%s is read as %s", (name, extension) => {
    expect(formatExtension(name)).toBe(extension);
  });

  it.each([
    ['{"openapi": "3.1.0", "paths": {}}', "x.JSON", "3.1"],
    ["openapi: 3.1\npaths: {}", "openapi", "3.1"],
    ["openapi: 3.0.0", "x.yaml", "3.0"],
    ['{"info": {}}', "x.json", "2.0"],
  ])("%s gives version %s", (content, name, version) => {
    const api = parseApiDescription(content, name);
    expect(api.version).toBe(version);
    expect(api.info.title).toBe("Untitled API");
  });

  it.each([
    ["{not json", "x.json"],
    ["openapi: 3.0.0", "x.json"],
    ["just text", "x.yaml"],
    ["", "x.yaml"],
  ])("refuses %j as %s", (content, name) => {
    expect(() => parseApiDescription(content, name)).toThrow();
  });
});

describe("groupByTag", () => {
  const endpoint = (path: string, tags: string[]) => ({ path, tags }) as unknown as ApiEndpoint;
  it("lists an endpoint under each of its tags, untagged ones under default, tags by first use", () => {
    const a = endpoint("/a", []);
    const b = endpoint("/b", ["y", "x"]);
    const c = endpoint("/c", ["x"]);
    expect(groupByTag([a, b, c]).map((t) => [t.name, t.endpoints.map((e) => e.path)])).toEqual([
      ["default", ["/a"]],
      ["y", ["/b"]],
      ["x", ["/b", "/c"]],
    ]);
  });
});
