// The Markdown pipeline, in its fixed order. Raw HTML is sanitized right after it becomes
// elements; KaTeX, slugs and highlighting run after that on trusted output.
import type { Options as MarkdownOptions } from "react-markdown";
import { rehypeGithubAlerts } from "rehype-github-alerts";
import rehypeHighlight from "rehype-highlight";
import rehypeKatex from "rehype-katex";
import rehypeRaw from "rehype-raw";
import rehypeSanitize from "rehype-sanitize";
import rehypeSlug from "rehype-slug";
import { defListHastHandlers, remarkDefinitionList } from "remark-definition-list";
import remarkGemoji from "remark-gemoji";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import { headingIdSyntax } from "./headingIdSyntax";
import { remarkAbbreviations } from "./remarkAbbreviations";
import { markdownSanitizeSchema, rehypeExplicitHeadingIds } from "./sanitizeSchema";

export const markdownRemarkPlugins: NonNullable<MarkdownOptions["remarkPlugins"]> = [
  headingIdSyntax,
  remarkGfm,
  remarkGemoji,
  remarkMath,
  remarkAbbreviations,
  remarkDefinitionList,
];

export const markdownRehypePlugins: NonNullable<MarkdownOptions["rehypePlugins"]> = [
  rehypeGithubAlerts,
  rehypeRaw,
  [rehypeSanitize, markdownSanitizeSchema],
  rehypeExplicitHeadingIds,
  rehypeKatex,
  rehypeSlug,
  rehypeHighlight,
];

export const markdownRemarkRehypeOptions: NonNullable<MarkdownOptions["remarkRehypeOptions"]> = {
  handlers: defListHastHandlers,
  // The sanitizer prefixes every id once; a prefix here too would double it.
  clobberPrefix: "",
};
