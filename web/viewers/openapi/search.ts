import type { ApiEndpoint, ApiTag } from "./apiDescription";

export function endpointMatches(endpoint: ApiEndpoint, query: string): boolean {
  if (endpoint.method.includes(query)) return true;
  return [endpoint.path, endpoint.summary, endpoint.operationId, endpoint.description].some(
    (field) => field !== undefined && field.toLowerCase().includes(query),
  );
}

/** The tags with only their matching endpoints; tags left empty are dropped. An empty query keeps all. */
export function filterTags(tags: ApiTag[], search: string): ApiTag[] {
  const query = search.trim().toLowerCase();
  if (query === "") return tags;
  return tags
    .map((tag) => ({
      name: tag.name,
      endpoints: tag.endpoints.filter((e) => endpointMatches(e, query)),
    }))
    .filter((tag) => tag.endpoints.length > 0);
}
