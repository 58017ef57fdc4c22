// Math rendered with KaTeX straight into the HTML tree. KaTeX's own plugin writes each formula
// as HTML and parses that back into a tree, which takes about twice as long as the rendering
// itself; here KaTeX's node tree becomes the very tree that parse would give. A formula holding
// a node this does not know goes the long way round.
import type { Element, ElementContent, Root, Text } from "hast";
import { fromHtmlIsomorphic } from "hast-util-from-html-isomorphic";
import { toText } from "hast-util-to-text";
import { h, s } from "hastscript";
import katex, { type KatexOptions } from "katex";
import { SKIP, visit } from "unist-util-visit";
import type { VFile } from "vfile";

type NodeClass = abstract new (...args: never[]) => object;
/** What KaTeX exports for rendering to other output, beside its documented calls. */
const internals = katex as unknown as {
  __renderToDomTree(tex: string, options: KatexOptions): object;
  __domTree: Record<
    "Anchor" | "LineNode" | "PathNode" | "Span" | "SvgNode" | "SymbolNode",
    NodeClass
  >;
};
const { Anchor, LineNode, PathNode, Span, SvgNode, SymbolNode } = internals.__domTree;

/** A node of KaTeX's tree; its classes are not all exported, so the rest are told by shape. */
type KatexNode = {
  children?: KatexNode[];
  classes?: string[];
  style?: Record<string, string | undefined>;
  attributes?: Record<string, string>;
  text?: string;
  type?: string;
  italic?: number;
  character?: string | null;
  width?: number;
  pathName?: string;
  alternate?: string;
};

class UnknownNode extends Error {}

const hyphenate = (name: string) => name.replace(/([A-Z])/g, "-$1").toLowerCase();

function styleText(style: KatexNode["style"]): string {
  let text = "";
  for (const [key, value] of Object.entries(style ?? {})) {
    if (value !== undefined) text += `${hyphenate(key)}:${value};`;
  }
  return text;
}

const classText = (classes: string[] | undefined) => (classes ?? []).filter(Boolean).join(" ");

/** The attributes as KaTeX writes them, in its order: class, style, then the rest. */
function htmlAttributes(node: KatexNode, extraStyle = ""): Record<string, string> {
  const attributes: Record<string, string> = {};
  const classes = classText(node.classes);
  if (classes) attributes.class = classes;
  const style = extraStyle + styleText(node.style);
  if (style) attributes.style = style;
  return Object.assign(attributes, node.attributes);
}

/** Appends, merging neighbouring text as a parse of the markup would; empty text is no node. */
function append(into: ElementContent[], items: ElementContent[]): void {
  for (const item of items) {
    if (item.type === "text") {
      if (item.value === "") continue;
      const last = into[into.length - 1];
      if (last?.type === "text") {
        (last as Text).value += item.value;
        continue;
      }
    }
    into.push(item);
  }
}

function children(list: KatexNode[] | undefined, svg: boolean): ElementContent[] {
  const out: ElementContent[] = [];
  for (const child of list ?? []) append(out, convert(child, svg));
  return out;
}

const text = (value: string): Text => ({ type: "text", value });

/** The nodes the markup of `node` parses to. */
function convert(node: KatexNode, svg: boolean): ElementContent[] {
  if (node instanceof Span || node instanceof Anchor) {
    const tag = node instanceof Span ? "span" : "a";
    return [h(tag, htmlAttributes(node), children(node.children, false))];
  }
  if (node instanceof SymbolNode) {
    const italic = (node.italic ?? 0) > 0 ? `margin-right:${emText(node.italic!)};` : "";
    const attributes = htmlAttributes({ ...node, attributes: {} }, italic);
    // As KaTeX writes it, even a text it lost (a refused formula with an accented i).
    const value = text(String(node.text));
    return Object.keys(attributes).length > 0 ? [h("span", attributes, [value])] : [value];
  }
  if (node instanceof SvgNode) {
    const attributes = { xmlns: "http://www.w3.org/2000/svg", ...node.attributes };
    return [s("svg", attributes, children(node.children, true))];
  }
  if (node instanceof PathNode) {
    const path = node.alternate ?? katexPath(node);
    return [s("path", { d: path })];
  }
  if (node instanceof LineNode) return [s("line", { ...node.attributes })];
  if (svg) throw new UnknownNode();
  // MathML: an element of its type, a space, a text, or a fragment of any of these.
  if (typeof node.type === "string" && Array.isArray(node.children) && node.attributes) {
    const attributes: Record<string, string> = { ...node.attributes };
    const classes = classText(node.classes);
    if (classes) attributes.class = classes;
    return [h(node.type, attributes, children(node.children, false))];
  }
  if ("character" in node && typeof node.width === "number") {
    if (node.character) return [h("mtext", {}, [text(node.character)])];
    return [h("mspace", { width: emText(node.width) })];
  }
  if (typeof node.text === "string" && !("classes" in node)) return [text(node.text)];
  if (Array.isArray(node.children) && !("type" in node) && !("src" in node)) {
    return children(node.children, false);
  }
  throw new UnknownNode();
}

/** KaTeX's own rounding of lengths in em. */
const emText = (n: number) => `${+n.toFixed(4)}em`;

/** A path KaTeX names rather than spells out is read from its markup. */
function katexPath(node: KatexNode): string {
  const markup = (node as { toMarkup(): string }).toMarkup();
  const d = /^<path d="([^"]*)"\/>$/.exec(markup)?.[1];
  if (d === undefined) throw new UnknownNode();
  return decodeEscaped(d);
}

const ESCAPED: Record<string, string> = {
  "&amp;": "&",
  "&gt;": ">",
  "&lt;": "<",
  "&quot;": '"',
  "&#x27;": "'",
};
const decodeEscaped = (value: string) =>
  value.replace(/&(?:amp|gt|lt|quot|#x27);/g, (m) => ESCAPED[m]!);

/** A formula as the nodes its markup parses to. */
export function mathTree(tex: string, displayMode: boolean, strict = true): ElementContent[] {
  const options = strict
    ? { displayMode, throwOnError: true }
    : { displayMode, throwOnError: false, strict: "ignore" as const };
  const tree = internals.__renderToDomTree(tex, options) as KatexNode;
  try {
    return convert(tree, false);
  } catch (e) {
    if (!(e instanceof UnknownNode)) throw e;
    const markup = (tree as { toMarkup(): string }).toMarkup();
    return fromHtmlIsomorphic(markup, { fragment: true }).children as ElementContent[];
  }
}

const hasClass = (element: Element, name: string) =>
  Array.isArray(element.properties.className) && element.properties.className.includes(name);

/** A ```math fence: its <pre> goes too, and it is shown as a block. */
const isMathFence = (element: Element) =>
  element.tagName === "pre" &&
  element.children.some(
    (c) => c.type === "element" && c.tagName === "code" && hasClass(c, "language-math"),
  );

/** The elements remark-math marks, rendered; what KaTeX refuses is shown as it was written. */
export default function rehypeMath() {
  return (tree: Root, file: VFile) => {
    visit(tree, "element", (element, index, parent) => {
      if (!parent || index === undefined) return;
      const fence = isMathFence(element);
      if (
        !fence &&
        !["language-math", "math-display", "math-inline"].some((c) => hasClass(element, c))
      )
        return;
      const displayMode = fence || hasClass(element, "math-display");
      const value = toText(element, { whitespace: "pre" });
      let result: ElementContent[];
      try {
        result = mathTree(value, displayMode);
      } catch (error) {
        const cause = error as Error;
        file.message("Could not render math with KaTeX", {
          cause,
          place: element.position,
          ruleId: cause.name.toLowerCase(),
          source: "rehype-katex",
        });
        try {
          result = mathTree(value, displayMode, false);
        } catch {
          result = [
            {
              type: "element",
              tagName: "span",
              properties: {
                className: ["katex-error"],
                style: "color:#cc0000",
                title: String(error),
              },
              children: [{ type: "text", value }],
            },
          ];
        }
      }
      parent.children.splice(index, 1, ...result);
      return [SKIP, index + result.length];
    });
  };
}
