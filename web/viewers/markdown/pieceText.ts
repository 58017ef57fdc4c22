// The text and markup of every piece of a large document, drawn or not, for a copy of all of it.
import type { Element, Root, RootContent } from "hast";
import { toHtml } from "hast-util-to-html";
import { toText } from "hast-util-to-text";
import { unpackTree, type RenderedPiece } from "./pieceProtocol";

/**
 * The tree as a reader sees it: what only a screen reader gets (the hidden half of a formula)
 * goes, and a formula's spoken form gives way to its TeX source.
 */
function asRead(node: Root | RootContent): Root | RootContent | null {
  if (node.type !== "element" && node.type !== "root") return node;
  if (node.type === "element") {
    if (String(node.properties["ariaHidden"]) === "true") return null;
    if (node.tagName === "math") {
      const tex = findAnnotation(node);
      if (tex) return { type: "text", value: tex };
    }
  }
  const children = node.children
    .map(asRead)
    .filter((c): c is RootContent => c !== null) as Element["children"];
  return { ...node, children };
}

function findAnnotation(node: Element): string | null {
  for (const child of node.children) {
    if (child.type !== "element") continue;
    if (child.tagName === "annotation") return toText(child);
    const found = findAnnotation(child);
    if (found !== null) return found;
  }
  return null;
}

/**
 * Every one of the `count` pieces in order: its text as a copy gives it, and its markup. A piece
 * not made yet gives its source as written, so a copy of the whole document never loses a part
 * of it. Pieces arrive out of order, so `pieces` may have holes and may end before the last.
 */
export function piecesText(
  pieces: readonly (RenderedPiece | null | undefined)[],
  count: number = pieces.length,
  sourceOf: (index: number) => string = () => "",
): {
  text: string;
  html: string;
} {
  const texts: string[] = [];
  const html: string[] = [];
  for (let index = 0; index < Math.max(count, pieces.length); index++) {
    const piece = pieces[index];
    if (!piece) {
      const source = sourceOf(index).trim();
      if (!source) continue;
      texts.push(source);
      html.push(
        toHtml({
          type: "element",
          tagName: "pre",
          properties: {},
          children: [{ type: "text", value: source }],
        }),
      );
      continue;
    }
    const tree = unpackTree(piece.tree);
    const text = toText(asRead(tree) as Root).trim();
    if (text) texts.push(text);
    html.push(toHtml(tree));
  }
  return { text: texts.join("\n\n"), html: html.join("\n") };
}
