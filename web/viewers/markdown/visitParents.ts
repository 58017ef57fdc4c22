// Stands in for the tree walk of `unist-util-visit-parents` 6.1 (resolved to this file by the
// build), which the Markdown pipeline's steps, the emoji and find-and-replace steps and the math
// step all use: the same visitors, tests, order, returned actions and ancestor lists, without a
// new function and a debugging name (a property defined anew) for every node of every walk,
// which took a fifth of the pipeline's time and made much of its garbage.
import type { Node, Parent } from "unist";
import { convert, type Test } from "unist-util-is";

type Action = typeof CONTINUE | typeof EXIT | typeof SKIP;
type ActionTuple = [(Action | undefined)?, (number | undefined)?];
type Result = ActionTuple | Action | number | null | undefined | void;
type Visitor = (node: Node, ancestors: Parent[], index: number | undefined) => Result;
interface Visitors {
  enter?: Visitor | null;
  exit?: Visitor;
}

const empty: ActionTuple = [];

export const CONTINUE = true;
export const EXIT = false;
export const SKIP = "skip";

function toResult(value: Result): ActionTuple {
  if (Array.isArray(value)) return value;
  if (typeof value === "number") return [CONTINUE, value];
  return value === null || value === undefined ? empty : [value as Action];
}

export function visitParents(
  tree: Node,
  testOrEnterOrVisitors: Test | Visitor | Visitors,
  enterOrVisitorsOrReverse?: Visitor | Visitors | boolean | null,
  reverse?: boolean | null,
): undefined {
  if (!tree || typeof tree !== "object") {
    throw new Error("Unexpected value `" + String(tree) + "` for `tree`, expected node");
  }

  let preorder = true;
  let check: Test;
  let visitors: unknown;
  let enter: Visitor | undefined;
  let exit: Visitor | undefined;

  // Third parameter is an enter visitor or a visitors object, so expect a `test` too.
  if (
    typeof enterOrVisitorsOrReverse === "function" ||
    (enterOrVisitorsOrReverse && typeof enterOrVisitorsOrReverse === "object")
  ) {
    check = testOrEnterOrVisitors as Test;
    visitors = enterOrVisitorsOrReverse;
    if (reverse) preorder = false;
  } else {
    visitors = testOrEnterOrVisitors;
    if (enterOrVisitorsOrReverse) preorder = false;
  }

  if (typeof visitors === "function") {
    enter = visitors as Visitor;
  } else if (visitors && typeof visitors === "object") {
    const given = visitors as Visitors;
    if (given.enter === null || given.enter === undefined) {
      // Empty.
    } else if (typeof given.enter === "function") {
      enter = given.enter;
    } else {
      throw new Error(
        "Unexpected value `" +
          String(given.enter) +
          "` for `visitors.enter`, expected optional visitor",
      );
    }
    if (typeof given.exit === "function") {
      exit = given.exit;
    } else {
      throw new Error(
        "Unexpected value `" +
          String(given.exit) +
          "` for `visitors.exit`, expected visitor (pass a visitor directly if you only want an enter visitor)",
      );
    }
  } else {
    throw new Error(
      "Unexpected value `" +
        String(visitors) +
        "` for `enter` or `visitors`, expected visitor or object with visitors",
    );
  }

  const is = convert(check);
  const step = preorder ? 1 : -1;

  const visit = (node: Node, index: number | undefined, parents: Parent[]): ActionTuple => {
    const matches = !check || is(node, index, parents[parents.length - 1] || undefined);
    let result = empty;

    if (enter && matches) {
      result = toResult(enter(node, parents, index));
      if (result[0] === EXIT) return result;
    }

    if ("children" in node && node.children) {
      const parent = node as Parent;
      if (parent.children && result[0] !== SKIP) {
        let offset = (preorder ? -1 : parent.children.length) + step;
        const grandparents = [...parents, parent];
        while (offset > -1 && offset < parent.children.length) {
          const subresult = visit(parent.children[offset]!, offset, grandparents);
          if (subresult[0] === EXIT) return subresult;
          offset = typeof subresult[1] === "number" ? subresult[1] : offset + step;
        }
      }
    }

    if (exit && matches) {
      const exitResult = toResult(exit(node, parents, index));
      if (exitResult[0] === SKIP) {
        throw new Error(
          "Unexpected value `" +
            String(exitResult[0]) +
            "` from `exit`, expected `CONTINUE`, `EXIT`, index, or nothing",
        );
      }
      // Prefer a result from `exit` over `enter`.
      if (exitResult[0] === EXIT || typeof exitResult[1] === "number") return exitResult;
    }

    return result;
  };

  visit(tree, undefined, []);
  return undefined;
}
