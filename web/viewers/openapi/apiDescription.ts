import { parse as parseYaml } from "yaml";
import { isObject, resolveRefs, type JsonObject } from "./resolveRefs";

export const httpMethods = ["get", "post", "put", "delete", "patch", "head", "options", "trace"];

export type DescriptionVersion = "3.0" | "3.1" | "2.0";
export type Schema = JsonObject;

export interface ApiContact {
  name?: string;
  email?: string;
  url?: string;
}

export interface ApiLicense {
  name?: string;
  url?: string;
}

export interface ApiInfo {
  title: string;
  version: string;
  description?: string;
  contact?: ApiContact;
  license?: ApiLicense;
}

export interface ApiServer {
  url: string;
  description?: string;
}

export interface ApiSecurityScheme {
  type?: string;
  name?: string;
  in?: string;
  scheme?: string;
  bearerFormat?: string;
  description?: string;
}

export interface ApiMediaType {
  schema?: Schema;
  example?: unknown;
  examples?: JsonObject;
}

export type ApiContent = Record<string, ApiMediaType>;

export interface ApiParameter {
  name: string;
  in: string;
  required: boolean;
  description?: string;
  schema?: Schema;
  example?: unknown;
}

export interface ApiRequestBody {
  description?: string;
  required: boolean;
  content: ApiContent;
}

export interface ApiResponse {
  statusCode: string;
  description?: string;
  content: ApiContent;
  headers?: JsonObject;
}

export interface ApiEndpoint {
  path: string;
  method: string;
  operationId?: string;
  summary?: string;
  description?: string;
  tags: string[];
  deprecated: boolean;
  parameters: ApiParameter[];
  requestBody?: ApiRequestBody;
  responses: ApiResponse[];
}

export interface ApiTag {
  name: string;
  endpoints: ApiEndpoint[];
}

export interface ApiDescription {
  version: DescriptionVersion;
  info: ApiInfo;
  servers: ApiServer[];
  securitySchemes: Record<string, ApiSecurityScheme>;
  tags: ApiTag[];
  endpoints: ApiEndpoint[];
}

/** The host of Swagger 2.0 servers whose document names none. */
export const SWAGGER_DEFAULT_HOST = "localhost";
const DEFAULT_MEDIA_TYPES = ["application/json"];

export function endpointKey(endpoint: Pick<ApiEndpoint, "method" | "path">): string {
  return `${endpoint.method}:${endpoint.path}`;
}

/** The extension that picks the reader: after the last ".", lower case; "yaml" for a name without one. */
export function formatExtension(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot === -1 ? "yaml" : fileName.slice(dot + 1).toLowerCase();
}

export function parseDocument(content: string, fileName: string): unknown {
  return formatExtension(fileName) === "json" ? JSON.parse(content) : parseYaml(content);
}

// Texts of the document are shown as strings whatever their YAML type.
function text(value: unknown): string | undefined {
  return value === undefined || value === null ? undefined : String(value);
}

function record(value: unknown): JsonObject | undefined {
  return isObject(value) && !Array.isArray(value) ? value : undefined;
}

function list(value: unknown): unknown[] {
  return Array.isArray(value) ? value : [];
}

function schemaOf(value: unknown): Schema | undefined {
  return record(value);
}

function textList(value: unknown): string[] {
  return list(value).map((v) => String(v));
}

function readInfo(doc: JsonObject): ApiInfo {
  const info = record(doc.info) ?? {};
  const contact = record(info.contact);
  const license = record(info.license);
  return {
    title: text(info.title) ?? "Untitled API",
    version: text(info.version) ?? "",
    description: text(info.description),
    contact: contact && {
      name: text(contact.name),
      email: text(contact.email),
      url: text(contact.url),
    },
    license: license && { name: text(license.name), url: text(license.url) },
  };
}

function readSecuritySchemes(
  source: unknown,
  scheme: (entry: JsonObject) => string | undefined,
): Record<string, ApiSecurityScheme> {
  const out: Record<string, ApiSecurityScheme> = {};
  for (const [name, value] of Object.entries(record(source) ?? {})) {
    const entry = record(value) ?? {};
    out[name] = {
      type: text(entry.type),
      name: text(entry.name),
      in: text(entry.in),
      scheme: scheme(entry),
      bearerFormat: text(entry.bearerFormat),
      description: text(entry.description),
    };
  }
  return out;
}

function readParameter(value: unknown): ApiParameter {
  const p = record(value) ?? {};
  return {
    name: text(p.name) ?? "",
    in: text(p.in) ?? "query",
    required: p.required === true,
    description: text(p.description),
    schema: schemaOf(p.schema),
    example: p.example,
  };
}

function readContent(value: unknown): ApiContent {
  const out: ApiContent = {};
  for (const [mediaType, entry] of Object.entries(record(value) ?? {})) {
    const media = record(entry) ?? {};
    out[mediaType] = {
      schema: schemaOf(media.schema),
      example: media.example,
      examples: record(media.examples),
    };
  }
  return out;
}

interface Operation {
  path: string;
  method: string;
  pathItem: JsonObject;
  operation: JsonObject;
}

function operations(doc: JsonObject): Operation[] {
  const out: Operation[] = [];
  for (const [path, item] of Object.entries(record(doc.paths) ?? {})) {
    const pathItem = record(item);
    if (!pathItem) continue;
    for (const method of httpMethods) {
      const operation = record(pathItem[method]);
      if (operation) out.push({ path, method, pathItem, operation });
    }
  }
  return out;
}

function endpointBase(
  op: Operation,
): Omit<ApiEndpoint, "parameters" | "requestBody" | "responses"> {
  const o = op.operation;
  return {
    path: op.path,
    method: op.method,
    operationId: text(o.operationId),
    summary: text(o.summary),
    description: text(o.description),
    tags: textList(o.tags),
    deprecated: o.deprecated === true,
  };
}

function normaliseOpenApi3(doc: JsonObject, version: DescriptionVersion): ApiDescription {
  const endpoints = operations(doc).map((op): ApiEndpoint => {
    // An operation parameter replaces the path item's parameter of the same name and location.
    const own = list(op.operation.parameters).map(readParameter);
    const sameSlot = (a: ApiParameter, b: ApiParameter) => a.name === b.name && a.in === b.in;
    const used = new Set<ApiParameter>();
    const parameters = list(op.pathItem.parameters)
      .map(readParameter)
      .map((shared) => {
        const replacement = own.find((p) => sameSlot(p, shared));
        if (!replacement) return shared;
        used.add(replacement);
        return replacement;
      });
    parameters.push(...own.filter((p) => !used.has(p)));
    const body = record(op.operation.requestBody);
    return {
      ...endpointBase(op),
      parameters,
      requestBody: body && {
        description: text(body.description),
        required: body.required === true,
        content: readContent(body.content),
      },
      responses: Object.entries(record(op.operation.responses) ?? {}).map(([code, value]) => {
        const response = record(value) ?? {};
        return {
          statusCode: code,
          description: text(response.description),
          content: readContent(response.content),
          headers: record(response.headers),
        };
      }),
    };
  });
  return {
    version,
    info: readInfo(doc),
    servers: list(doc.servers).map((value) => {
      const server = record(value) ?? {};
      return { url: text(server.url) ?? "", description: text(server.description) };
    }),
    securitySchemes: readSecuritySchemes(record(doc.components)?.securitySchemes, (s) =>
      text(s.scheme),
    ),
    tags: groupByTag(endpoints),
    endpoints,
  };
}

function mediaTypes(own: unknown, fallback: string[]): string[] {
  return Array.isArray(own) ? textList(own) : fallback;
}

function normaliseSwagger2(doc: JsonObject): ApiDescription {
  const produces = mediaTypes(doc.produces, DEFAULT_MEDIA_TYPES);
  const consumes = mediaTypes(doc.consumes, DEFAULT_MEDIA_TYPES);
  const host = text(doc.host) ?? SWAGGER_DEFAULT_HOST;
  const basePath = text(doc.basePath) ?? "/";
  const schemes = Array.isArray(doc.schemes) ? textList(doc.schemes) : ["https"];

  const endpoints = operations(doc).map((op): ApiEndpoint => {
    const all = [...list(op.pathItem.parameters), ...list(op.operation.parameters)];
    const parameters: ApiParameter[] = [];
    let requestBody: ApiRequestBody | undefined;
    for (const value of all) {
      const raw = record(value) ?? {};
      const where = text(raw.in);
      if (where === "formData") continue;
      if (where === "body") {
        const schema = schemaOf(raw.schema);
        const example = raw.example !== undefined ? raw.example : schema?.example;
        const content: ApiContent = {};
        for (const type of mediaTypes(op.operation.consumes, consumes)) {
          content[type] = { schema, example };
        }
        requestBody = {
          description: text(raw.description),
          required: raw.required === true,
          content,
        };
        continue;
      }
      const parameter = readParameter(raw);
      if (!parameter.schema) {
        const own: Schema = {};
        for (const key of ["type", "format", "enum"])
          if (raw[key] !== undefined) own[key] = raw[key];
        parameter.schema = own;
      }
      parameters.push(parameter);
    }
    const responseTypes = mediaTypes(op.operation.produces, produces);
    const responses = Object.entries(record(op.operation.responses) ?? {}).map(
      ([code, value]): ApiResponse => {
        const response = record(value) ?? {};
        const schema = schemaOf(response.schema);
        const examples = record(response.examples);
        const content: ApiContent = {};
        if (schema) {
          for (const type of responseTypes) content[type] = { schema, example: examples?.[type] };
        }
        return {
          statusCode: code,
          description: text(response.description),
          content,
          headers: record(response.headers),
        };
      },
    );
    return { ...endpointBase(op), parameters, requestBody, responses };
  });

  return {
    version: "2.0",
    info: readInfo(doc),
    servers: schemes.map((scheme) => ({ url: `${scheme}://${host}${basePath}` })),
    securitySchemes: readSecuritySchemes(doc.securityDefinitions, (s) =>
      text(s.type) === "basic" ? "basic" : text(s.flow),
    ),
    tags: groupByTag(endpoints),
    endpoints,
  };
}

/** Endpoints under each of their tags ("default" for none), tags in order of first use. */
export function groupByTag(endpoints: ApiEndpoint[]): ApiTag[] {
  const tags = new Map<string, ApiEndpoint[]>();
  for (const endpoint of endpoints) {
    for (const name of endpoint.tags.length > 0 ? endpoint.tags : ["default"]) {
      let members = tags.get(name);
      if (!members) tags.set(name, (members = []));
      if (!members.includes(endpoint)) members.push(endpoint);
    }
  }
  return [...tags].map(([name, members]) => ({ name, endpoints: members }));
}

/** Builds the normalised description from an already parsed document; throws on a document that is not an object. */
export function normaliseDocument(parsed: unknown): ApiDescription {
  const doc = record(resolveRefs(parsed));
  if (!doc) throw new Error("not an API description");
  if (Object.prototype.hasOwnProperty.call(doc, "openapi")) {
    return normaliseOpenApi3(doc, String(doc.openapi).startsWith("3.1") ? "3.1" : "3.0");
  }
  return normaliseSwagger2(doc);
}

export function parseApiDescription(content: string, fileName: string): ApiDescription {
  return normaliseDocument(parseDocument(content, fileName));
}
