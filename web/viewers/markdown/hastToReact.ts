// Turns a piece's HTML tree, made by the Markdown pipeline, into React elements with the same
// final steps react-markdown takes (raw nodes become text, addresses pass its URL filter). A
// formula goes in as its HTML under one element: KaTeX writes some 85 elements a formula, most
// of a README's, and React made them one by one at several times the cost of the engine's parser.
import type { Element, Root } from "hast";
import { toHtml } from "hast-util-to-html";
import { toJsxRuntime } from "hast-util-to-jsx-runtime";
import { urlAttributes } from "html-url-attributes";
import type { ReactNode } from "react";
import { Fragment, jsx, jsxs } from "react/jsx-runtime";
import { defaultUrlTransform, type Components } from "react-markdown";
import { SKIP, visit } from "unist-util-visit";
import { isFormula } from "./formulaSkipping";

function filterUrls(node: Element): void {
  for (const key in urlAttributes) {
    if (!Object.hasOwn(urlAttributes, key) || !Object.hasOwn(node.properties, key)) continue;
    const tags = urlAttributes[key];
    if (tags === null || tags!.includes(node.tagName)) {
      node.properties[key] = defaultUrlTransform(String(node.properties[key] || ""));
    }
  }
}

/** The tag a formula stands under in the tree handed to React; no document's HTML has it. */
const FORMULA = "markdown-formula";
/** Each formula's stand-in and the HTML of what it holds. */
const formulaHtml = new WeakMap<object, string>();

function Formula({ node, ...props }: { node?: Element }): ReactNode {
  return jsx("span", { ...props, dangerouslySetInnerHTML: { __html: formulaHtml.get(node!) } });
}

/** An opening tag of an element the viewer draws with a component of its own, per overrides. */
const componentTags = new WeakMap<Components, RegExp | null>();

function componentTag(components: Components): RegExp | null {
  let tag = componentTags.get(components);
  if (tag === undefined) {
    const names = Object.keys(components);
    tag = names.length === 0 ? null : new RegExp(`<(?:${names.join("|")})[\\s/>]`);
    componentTags.set(components, tag);
  }
  return tag;
}

/** The formulas' stand-ins, each with its HTML: after the steps above, that is what React makes. */
function standInFormulas(tree: Root, components: Components): void {
  const tag = componentTag(components);
  visit(tree, "element", (node, index, parent) => {
    if (!isFormula(node)) return undefined;
    if (!parent || index === undefined) return SKIP;
    const html = toHtml(node.children);
    // A formula holding such an element (none KaTeX writes as set up here) is made as the rest.
    if (tag?.test(html)) return SKIP;
    const standIn: Element = {
      type: "element",
      tagName: FORMULA,
      properties: node.properties,
      children: [],
    };
    formulaHtml.set(standIn, html);
    parent.children[index] = standIn;
    return SKIP;
  });
}

export function hastToReact(tree: Root, components: Components): ReactNode {
  visit(tree, (node, index, parent) => {
    if (node.type === "raw" && parent && typeof index === "number") {
      parent.children[index] = { type: "text", value: node.value };
      return index;
    }
    if (node.type === "element") filterUrls(node);
    return undefined;
  });
  standInFormulas(tree, components);
  return toJsxRuntime(tree, {
    Fragment,
    components: { ...components, [FORMULA]: Formula },
    ignoreInvalidStyle: true,
    jsx,
    jsxs,
    passKeys: true,
    passNode: true,
  });
}
