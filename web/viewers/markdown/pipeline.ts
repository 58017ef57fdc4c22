// The Markdown pipeline, in its fixed order. Raw HTML is sanitized right after it becomes
// elements; math, slugs and highlighting run after that on trusted output.
import type { Options as MarkdownOptions } from "react-markdown";
import type { Pluggable } from "unified";
import { rehypeGithubAlerts } from "rehype-github-alerts";
import rehypeRaw from "rehype-raw";
import rehypeSanitize from "rehype-sanitize";
import { defListHastHandlers, remarkDefinitionList } from "remark-definition-list";
import remarkGemoji from "remark-gemoji";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { remarkFenceLanguage } from "./fenceLanguage";
import { rehypeCodeHighlight, rehypeHeadingSlugs } from "./formulaSkipping";
import { headingIdSyntax } from "./headingIdSyntax";
import { remarkAbbreviations, type AbbreviationOptions } from "./remarkAbbreviations";
import rehypeMath from "./rehypeMath";
import { markdownSanitizeSchema, rehypeExplicitHeadingIds } from "./sanitizeSchema";

type PluginList = NonNullable<MarkdownOptions["remarkPlugins"]>;

/** The remark steps; a document read in pieces passes the abbreviations of the whole. */
export function remarkPluginList(abbreviations?: AbbreviationOptions): PluginList {
  return [
    headingIdSyntax,
    remarkGfm,
    remarkGemoji,
    remarkMath,
    abbreviations ? [remarkAbbreviations, abbreviations] : remarkAbbreviations,
    remarkDefinitionList,
    remarkFenceLanguage,
  ];
}

/**
 * The rehype steps in three stages (those on the HTML as written, the math, then slugs and
 * highlighting), so a piece made on the page's thread can run them in tasks of their own; a
 * document read in pieces numbers its slugs across the pieces, and a large one leaves its code
 * to be highlighted as each piece is drawn.
 */
export function rehypeStages(
  slugs: Pluggable = rehypeHeadingSlugs,
  highlight = true,
): PluginList[] {
  return [
    [
      rehypeGithubAlerts,
      rehypeRaw,
      [rehypeSanitize, markdownSanitizeSchema],
      rehypeExplicitHeadingIds,
    ],
    [rehypeMath],
    highlight ? [slugs, rehypeCodeHighlight] : [slugs],
  ];
}

export const markdownRehypePlugins = rehypeStages().flat();

export const markdownRemarkPlugins = remarkPluginList();

export const markdownRemarkRehypeOptions: NonNullable<MarkdownOptions["remarkRehypeOptions"]> = {
  handlers: defListHastHandlers,
  // The sanitizer prefixes every id once; a prefix here too would double it.
  clobberPrefix: "",
};
