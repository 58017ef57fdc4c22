// The Markdown pipeline, in its fixed order. Raw HTML is sanitized right after it becomes
// elements; KaTeX, slugs and highlighting run after that on trusted output. Highlighting, the
// last step, is added in codeHighlight.ts: a large document's pieces are highlighted only when
// drawn, so the worker that makes them carries none of the highlighter.
import type { Options as MarkdownOptions } from "react-markdown";
import type { Pluggable } from "unified";
import { rehypeGithubAlerts } from "rehype-github-alerts";
import rehypeKatex from "rehype-katex";
import rehypeRaw from "rehype-raw";
import rehypeSanitize from "rehype-sanitize";
import rehypeSlug from "rehype-slug";
import { defListHastHandlers, remarkDefinitionList } from "remark-definition-list";
import remarkGemoji from "remark-gemoji";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { remarkFenceLanguage } from "./fenceLanguage";
import { headingIdSyntax } from "./headingIdSyntax";
import { remarkAbbreviations, type AbbreviationOptions } from "./remarkAbbreviations";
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
 * The rehype steps up to the highlighting; a document read in pieces numbers its slugs across
 * the pieces.
 */
export function rehypePluginList(slugs: Pluggable = rehypeSlug): PluginList {
  return [
    rehypeGithubAlerts,
    rehypeRaw,
    [rehypeSanitize, markdownSanitizeSchema],
    rehypeExplicitHeadingIds,
    rehypeKatex,
    slugs,
  ];
}

export const markdownRemarkPlugins = remarkPluginList();

export const markdownRemarkRehypeOptions: NonNullable<MarkdownOptions["remarkRehypeOptions"]> = {
  handlers: defListHastHandlers,
  // The sanitizer prefixes every id once; a prefix here too would double it.
  clobberPrefix: "",
};
