// A large API description whose schemas reference each other.

export function bigOpenApi(schemaCount = 2000, pathCount = 400): Record<string, unknown> {
  const schemas: Record<string, unknown> = {};
  const ref = (i: number) => ({ $ref: `#/components/schemas/S${i % schemaCount}` });
  for (let i = 0; i < schemaCount; i++) {
    schemas[`S${i}`] = {
      type: "object",
      required: ["id"],
      description: `Schema ${i}`,
      properties: {
        id: { type: "integer", minimum: 1 },
        name: { type: "string", maxLength: 80 },
        created: { type: "string", format: "date-time" },
        owner: ref(i + 1),
        parent: ref(i + 7),
        children: { type: "array", items: ref(i + 13) },
        extra: { allOf: [ref(i + 29), { properties: { note: { type: "string" } } }] },
      },
    };
  }
  const paths: Record<string, unknown> = {};
  for (let i = 0; i < pathCount; i++) {
    const body = { content: { "application/json": { schema: ref(i * 3) } } };
    paths[`/resource${i}/{id}`] = {
      parameters: [{ name: "id", in: "path", required: true, schema: { type: "integer" } }],
      get: {
        tags: [`group${i % 25}`],
        summary: `Read resource ${i}`,
        responses: { "200": { description: "found", ...body }, "404": { description: "missing" } },
      },
      put: {
        tags: [`group${i % 25}`],
        summary: `Replace resource ${i}`,
        requestBody: { required: true, ...body },
        responses: { "200": { description: "saved", ...body } },
      },
    };
  }
  return {
    openapi: "3.0.3",
    info: { title: "Large API", version: "1.0.0" },
    paths,
    components: { schemas },
  };
}
