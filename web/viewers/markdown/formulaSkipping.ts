// The steps that follow the math step walk a tree whose formulas are most of its nodes (some
// 85 elements each) though they hold no heading, no code block and no position: those steps
// pass over them. Over a README with math, the walks took more time than their own work.
import type { Element, Root } from "hast";
import GithubSlugger from "github-slugger";
import { headingRank } from "hast-util-heading-rank";
import { toString } from "hast-util-to-string";
import rehypeHighlight from "rehype-highlight";
import { SKIP, visit } from "unist-util-visit";
import { VFile } from "vfile";

/** A formula as the math step writes it, inline or shown as a block. */
export const isFormula = (node: Element) => {
  const classes = node.properties.className;
  return (
    node.tagName === "span" &&
    Array.isArray(classes) &&
    (classes.includes("katex") || classes.includes("katex-display"))
  );
};

/**
 * Ids for headings without one, from their text, numbered on repeats. A document in pieces
 * gives one slugger for all of them; without it each run starts anew.
 */
export function rehypeHeadingSlugs(shared?: GithubSlugger) {
  const slugs = shared ?? new GithubSlugger();
  return (tree: Root) => {
    if (!shared) slugs.reset();
    visit(tree, "element", (node) => {
      if (isFormula(node)) return SKIP;
      if (headingRank(node) && !node.properties.id) node.properties.id = slugs.slug(toString(node));
      return undefined;
    });
  };
}

type Transform = (tree: Root, file: VFile) => void;
/**
 * One highlighter for every document: each keeps the languages it has prepared, and a language
 * is prepared the first time it is met, which took tens of milliseconds a language in every
 * document's first piece when each document had a highlighter of its own.
 */
let highlight: Transform | null = null;

const highlighted = (node: Element) =>
  node.children.every(
    (child) =>
      child.type !== "element" ||
      child.tagName !== "code" ||
      (Array.isArray(child.properties.className) && child.properties.className.includes("hljs")),
  );

/**
 * The code blocks not highlighted yet, highlighted in place (the highlighter marks each block it
 * has been over, and the sanitizer lets no document's own HTML carry that mark).
 */
export function highlightCode(tree: Root, file: VFile = new VFile()): void {
  highlight ??= rehypeHighlight() as Transform;
  const blocks: Element[] = [];
  visit(tree, "element", (node) => {
    if (isFormula(node)) return SKIP;
    if (node.tagName !== "pre") return undefined;
    if (!highlighted(node)) blocks.push(node);
    return SKIP;
  });
  // Highlighting changes each block's code in place, wherever the block stands.
  if (blocks.length > 0) highlight({ type: "root", children: blocks }, file);
}

/** The pipeline's step of it. */
export function rehypeCodeHighlight() {
  return highlightCode;
}

/** Positions are dropped from a piece before it travels; formulas have none. */
export function stripPositions(tree: Root): void {
  visit(tree, (node) => {
    if (node.type === "element" && isFormula(node)) return SKIP;
    delete (node as { position?: unknown }).position;
    return undefined;
  });
}
