// What raw HTML in a document may keep. Built on the GitHub-style default, widened only by
// what this renderer's own features produce (alerts, math, readme blocks, abbreviations,
// explicit heading ids); scripts, styles, frames, forms, meta/base and event handlers go.
import type { Element, Root } from "hast";
import { defaultSchema } from "rehype-sanitize";
import type { Options as SanitizeSchema } from "rehype-sanitize";
import { visit } from "unist-util-visit";
import { EXPLICIT_ID_PROPERTY } from "./headingIdSyntax";

type AttributeList = NonNullable<NonNullable<SanitizeSchema["attributes"]>[string]>;

const base = defaultSchema.attributes ?? {};
const headings = ["h1", "h2", "h3", "h4", "h5", "h6"] as const;

function extend(tag: string, ...more: AttributeList): AttributeList {
  return [...(base[tag] ?? []), ...more];
}

export const markdownSanitizeSchema: SanitizeSchema = {
  ...defaultSchema,
  tagNames: [...(defaultSchema.tagNames ?? []), "abbr", "figure", "figcaption", "svg", "path"],
  // Dropped together with their content, so no style text or script source is left behind.
  strip: [...(defaultSchema.strip ?? []), "style"],
  attributes: {
    ...base,
    code: [["className", /^language-./, "math-inline", "math-display"]],
    div: extend("div", [
      "className",
      "markdown-alert",
      /^markdown-alert-(?:note|tip|important|warning|caution)$/,
      "rdme-html",
      "rdme-callout",
      /^rdme-callout--(?:info|warning|danger|success)$/,
      "rdme-callout-title",
      "rdme-callout-body",
    ]),
    p: extend("p", ["className", "markdown-alert-title"]),
    svg: ["className", "viewBox", "version", "width", "height", "ariaHidden"],
    path: ["d", "fillRule"],
    figure: [["className", "rdme-image"]],
    figcaption: [["className", "rdme-image-caption"]],
    ...Object.fromEntries(headings.map((h) => [h, extend(h, EXPLICIT_ID_PROPERTY)])),
  },
};

/**
 * Runs after the sanitizer: an explicit heading id travels in a data property (the sanitizer
 * would prefix a plain id) and becomes the heading's id here, exactly as written, before the
 * slug step, which then leaves the heading alone.
 */
export function rehypeExplicitHeadingIds() {
  return (tree: Root) => {
    visit(tree, "element", (node: Element) => {
      if (!(headings as readonly string[]).includes(node.tagName)) return;
      const id = node.properties[EXPLICIT_ID_PROPERTY];
      if (id === undefined) return;
      delete node.properties[EXPLICIT_ID_PROPERTY];
      if (typeof id === "string" && id !== "") node.properties.id = id;
    });
  };
}
