// Explicit heading ids: "{#id}" in inline text. Parsed by the Markdown tokenizer itself, so a
// marker inside code spans or fenced code stays text.
import type { Heading, Parent, Root, RootContent } from "mdast";
import type {
  CompileContext,
  Extension as FromMarkdownExtension,
  Token,
} from "mdast-util-from-markdown";
import type {
  Code,
  Construct,
  Extension,
  State,
  TokenizeContext,
  Effects,
} from "micromark-util-types";
import type { Processor } from "unified";
import type {} from "mdast-util-to-hast";
import type {} from "remark-parse";

export interface HeadingIdNode {
  type: "headingId";
  value: string;
}

declare module "mdast" {
  interface PhrasingContentMap {
    headingId: HeadingIdNode;
  }
  interface RootContentMap {
    headingId: HeadingIdNode;
  }
}

declare module "micromark-util-types" {
  interface TokenTypeMap {
    headingId: "headingId";
    headingIdMarker: "headingIdMarker";
    headingIdValue: "headingIdValue";
  }
}

/** The hast property that carries an explicit id past the sanitizer (see sanitizeSchema). */
export const EXPLICIT_ID_PROPERTY = "dataHeadingId";

const LEFT_BRACE = 123;
const RIGHT_BRACE = 125;
const HASH = 35;
const BACKSLASH = 92;

const isLineEnding = (code: Code) => code !== null && code < -2;

function tokenizeHeadingId(this: TokenizeContext, effects: Effects, ok: State, nok: State): State {
  return start;

  function start(code: Code): State | undefined {
    effects.enter("headingId");
    effects.enter("headingIdMarker");
    effects.consume(code);
    return hash;
  }

  function hash(code: Code): State | undefined {
    if (code !== HASH) return nok(code);
    effects.consume(code);
    effects.exit("headingIdMarker");
    return valueStart;
  }

  function valueStart(code: Code): State | undefined {
    if (code === RIGHT_BRACE) return close(code);
    effects.enter("headingIdValue");
    return value(code);
  }

  function value(code: Code): State | undefined {
    if (code === null || isLineEnding(code) || code === BACKSLASH || code === LEFT_BRACE) {
      return nok(code);
    }
    if (code === RIGHT_BRACE) {
      effects.exit("headingIdValue");
      return close(code);
    }
    effects.consume(code);
    return value;
  }

  function close(code: Code): State | undefined {
    effects.enter("headingIdMarker");
    effects.consume(code);
    effects.exit("headingIdMarker");
    effects.exit("headingId");
    return ok;
  }
}

const headingIdConstruct: Construct = { name: "headingId", tokenize: tokenizeHeadingId };

export const headingIdMicromark: Extension = { text: { [LEFT_BRACE]: headingIdConstruct } };

export const headingIdFromMarkdown: FromMarkdownExtension = {
  enter: {
    headingId(this: CompileContext, token: Token) {
      this.enter({ type: "headingId", value: "" } as HeadingIdNode as never, token);
    },
  },
  exit: {
    headingIdValue(this: CompileContext, token: Token) {
      const node = this.stack[this.stack.length - 1] as unknown as HeadingIdNode;
      node.value = this.sliceSerialize(token);
    },
    headingId(this: CompileContext, token: Token) {
      this.exit(token);
    },
  },
};

function isParent(node: RootContent | Root): node is Parent & RootContent {
  return "children" in node;
}

/**
 * Gives each heading the id of its first direct marker and removes every marker, wherever it
 * stands; the text before a heading's marker loses its trailing whitespace.
 */
export function applyHeadingIds(tree: Root): void {
  const walk = (parent: Parent) => {
    if (parent.type === "heading") {
      const heading = parent as Heading;
      const first = heading.children.findIndex((c) => c.type === "headingId");
      if (first !== -1) {
        const id = (heading.children[first] as HeadingIdNode).value;
        if (id !== "") {
          heading.data ??= {};
          heading.data.hProperties = { ...heading.data.hProperties, [EXPLICIT_ID_PROPERTY]: id };
        }
        const before = heading.children[first - 1];
        if (before?.type === "text") before.value = before.value.replace(/\s+$/, "");
        // Later markers go too, and with them the blank left at the heading's end.
        heading.children = heading.children.filter((c) => c.type !== "headingId");
        const last = heading.children[heading.children.length - 1];
        if (last?.type === "text") last.value = last.value.replace(/\s+$/, "");
      }
    }
    parent.children = (parent.children as RootContent[]).filter(
      (c) => c.type !== "headingId",
    ) as never;
    for (const child of parent.children as RootContent[]) if (isParent(child)) walk(child);
  };
  walk(tree);
}

/** The remark plugin: the tokenizer extension and the tree step. */
export function headingIdSyntax(this: Processor) {
  const data = this.data();
  (data.micromarkExtensions ??= []).push(headingIdMicromark);
  (data.fromMarkdownExtensions ??= []).push(headingIdFromMarkdown);
  return (tree: Root) => applyHeadingIds(tree);
}
