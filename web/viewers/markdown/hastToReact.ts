// Turns a piece's HTML tree, made by the Markdown pipeline, into React elements with the same
// final steps react-markdown takes (raw nodes become text, addresses pass its URL filter).
import type { Element, Root } from "hast";
import { toJsxRuntime } from "hast-util-to-jsx-runtime";
import { urlAttributes } from "html-url-attributes";
import type { ReactNode } from "react";
import { Fragment, jsx, jsxs } from "react/jsx-runtime";
import { defaultUrlTransform, type Components } from "react-markdown";
import { visit } from "unist-util-visit";

function filterUrls(node: Element): void {
  for (const key in urlAttributes) {
    if (!Object.hasOwn(urlAttributes, key) || !Object.hasOwn(node.properties, key)) continue;
    const tags = urlAttributes[key];
    if (tags === null || tags!.includes(node.tagName)) {
      node.properties[key] = defaultUrlTransform(String(node.properties[key] || ""));
    }
  }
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
  return toJsxRuntime(tree, {
    Fragment,
    components,
    ignoreInvalidStyle: true,
    jsx,
    jsxs,
    passKeys: true,
    passNode: true,
  });
}
