import { formatExtension, parseApiDescription, type ApiDescription } from "./apiDescription";

// A tab shown again remounts its viewer; the last few descriptions are kept so it does not parse again.
const LIMIT = 4;
const cache = new Map<string, ApiDescription>();

export function parseApiDescriptionCached(content: string, fileName: string): ApiDescription {
  const key = (formatExtension(fileName) === "json" ? "j:" : "y:") + content;
  const hit = cache.get(key);
  if (hit) {
    cache.delete(key);
    cache.set(key, hit);
    return hit;
  }
  const api = parseApiDescription(content, fileName);
  cache.set(key, api);
  if (cache.size > LIMIT) cache.delete(cache.keys().next().value!);
  return api;
}
