import type { Node, Parent } from "unist";
import { visitParents as Resolved } from "unist-util-visit-parents";
import { describe, expect, test } from "vitest";
import { visitParents as Stock } from "../../node_modules/unist-util-visit-parents/index.js";
import { SKIP, visitParents } from "./visitParents";

type Walk = typeof Stock;
type Visit = (node: Node, ancestors: Parent[], index?: number) => unknown;

const tree = () => ({
  type: "root",
  children: [
    { type: "heading", children: [{ type: "text", value: "a" }] },
    {
      type: "list",
      children: [
        {
          type: "item",
          children: [
            { type: "text", value: "b" },
            { type: "code", value: "c" },
          ],
        },
        { type: "item", children: [{ type: "text", value: "d" }] },
      ],
    },
    { type: "text", value: "e" },
    { type: "code", value: "f" },
  ],
});

// What a walk met: each node's type or value, its depth and index, in order.
function run(walk: Walk, args: (seen: string[]) => unknown[]): string[] {
  const seen: string[] = [];
  (walk as (...a: unknown[]) => void)(tree(), ...args(seen));
  return seen;
}

const note =
  (seen: string[], answer: (node: Node & { value?: string }) => unknown = () => undefined) =>
  (node: Node & { value?: string }, ancestors: Parent[], index?: number) => {
    seen.push(`${node.value ?? node.type}@${ancestors.length}:${index ?? "-"}`);
    return answer(node);
  };

describe("the syntax trees' walk", () => {
  test("is ours wherever the pipeline asks for it", () => {
    expect(Resolved).toBe(visitParents);
  });

  test.each<[string, (seen: string[]) => unknown[]]>([
    ["every node", (s) => [note(s)]],
    ["every node in reverse", (s) => [note(s), true]],
    ["nodes of a type", (s) => ["text", note(s)]],
    ["nodes of a type in reverse", (s) => ["code", note(s), true]],
    ["nodes passing a test function", (s) => [(n: Node) => n.type !== "item", note(s)]],
    ["skipping a subtree", (s) => [note(s, (n) => (n.type === "list" ? SKIP : undefined))]],
    ["stopping at a node", (s) => [note(s, (n) => n.value !== "b")]],
    ["jumping to an index", (s) => [note(s, (n) => (n.type === "heading" ? 3 : undefined))]],
    ["an action and an index", (s) => [note(s, (n) => (n.type === "list" ? [SKIP, 3] : []))]],
    [
      "enter and exit visitors",
      (s) => [{ enter: note(s), exit: (n: Node) => void s.push(`exit ${n.type}`) }],
    ],
    [
      "an exit that stops",
      (s) => [{ enter: note(s), exit: (n: Node) => (n.type === "item" ? false : undefined) }],
    ],
  ])("meets %s as before", (_, args) => {
    expect(run(visitParents as unknown as Walk, args)).toEqual(run(Stock, args));
  });

  test("follows a visitor that removes the node it is on", () => {
    const remove = (node: Node, ancestors: Parent[], index?: number) => {
      if (node.type !== "text" || index === undefined) return undefined;
      ancestors[ancestors.length - 1]!.children.splice(index, 1);
      return index;
    };
    const walked = (walk: Walk | Visit) => {
      const t = tree();
      (walk as (...a: unknown[]) => void)(t, remove);
      return t;
    };
    expect(walked(visitParents as unknown as Walk)).toEqual(walked(Stock));
  });

  test.each<[string, unknown[]]>([
    ["no tree", [undefined, () => undefined]],
    ["no visitor", [tree()]],
    ["visitors without an exit", [tree(), { enter: () => undefined }]],
  ])("refuses %s as before", (_, args) => {
    const call = (walk: Walk) => () => (walk as (...a: unknown[]) => void)(...args);
    expect(call(visitParents as unknown as Walk)).toThrow();
    expect(call(Stock)).toThrow();
  });
});
