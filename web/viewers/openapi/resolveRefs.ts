// "$ref" resolution inside one document. A shared schema is expanded at every place that uses it,
// so an eager copy of a large description grows with every level of references (up to the depth
// cap). Objects are therefore copied lazily: each member is resolved on first read and kept, with
// exactly the result an eager copy would give. The API view reads only a few levels of any schema.

export const MAX_REF_DEPTH = 12;

export type JsonObject = Record<string, unknown>;

export function isObject(value: unknown): value is JsonObject {
  return value !== null && typeof value === "object";
}

/** The target of a local reference "#/a/b", followed member by member; segments are used as written. */
export function lookUpRef(root: unknown, ref: string): unknown {
  const rest = ref.startsWith("#/") ? ref.slice(2) : ref;
  let current: unknown = root;
  for (const segment of rest.split("/")) {
    if (!isObject(current) || !Object.prototype.hasOwnProperty.call(current, segment)) {
      return undefined;
    }
    current = current[segment];
  }
  return current;
}

function lastSegment(ref: string): string {
  return ref.slice(ref.lastIndexOf("/") + 1);
}

/**
 * Resolves the document's references: a value deeper than 12 levels stays as written, a reference
 * already being expanded on the path from the root becomes `{ $circularRef: name }`, and a reference
 * that leads nowhere stays as written.
 */
export function resolveRefs(root: unknown): unknown {
  const resolve = (value: unknown, depth: number, inProgress: ReadonlySet<string>): unknown => {
    if (depth > MAX_REF_DEPTH || !isObject(value)) return value;
    if (Array.isArray(value)) return value.map((element) => resolve(element, depth, inProgress));
    const ref = value.$ref;
    if (typeof ref === "string") {
      if (inProgress.has(ref)) return { $circularRef: lastSegment(ref) };
      const target = lookUpRef(root, ref);
      if (target === undefined) return value;
      return resolve(target, depth + 1, new Set(inProgress).add(ref));
    }
    return lazyCopy(value, (member) => resolve(member, depth + 1, inProgress));
  };
  return resolve(root, 0, new Set());
}

function lazyCopy(source: JsonObject, resolveMember: (member: unknown) => unknown): JsonObject {
  const copy: JsonObject = {};
  for (const key of Object.keys(source)) {
    Object.defineProperty(copy, key, {
      enumerable: true,
      configurable: true,
      get() {
        const value = resolveMember(source[key]);
        Object.defineProperty(copy, key, {
          value,
          enumerable: true,
          configurable: true,
          writable: true,
        });
        return value;
      },
    });
  }
  return copy;
}
