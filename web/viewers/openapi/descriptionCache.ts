import { formatExtension, parseApiSpec, type ApiSpec } from "./apiDescription";

// A tab shown again remounts its viewer; the last few descriptions are kept so it does not parse again.
const LIMIT = 4;
const cache = new Map<string, ApiSpec>();

export function parseApiSpecCached(content: string, fileName: string): ApiSpec {
  const key = (formatExtension(fileName) === "json" ? "j:" : "y:") + content;
  const hit = cache.get(key);
  if (hit) {
    cache.delete(key);
    cache.set(key, hit);
    return hit;
  }
  const spec = parseApiSpec(content, fileName);
  cache.set(key, spec);
  if (cache.size > LIMIT) cache.delete(cache.keys().next().value!);
  return spec;
}
