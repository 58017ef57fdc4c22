// Code highlighting, the pipeline's last step. A small document runs it with the other steps;
// a large one's pieces come without it and are highlighted here as each is drawn.
import type { Root } from "hast";
import rehypeHighlight from "rehype-highlight";
import { VFile } from "vfile";
import { rehypePluginList } from "./pipeline";

export const markdownRehypePlugins = [...rehypePluginList(), rehypeHighlight];

let highlighter: ((tree: Root, file: VFile) => void) | null = null;

/** Highlights the code blocks of a tree made without the highlighting step, in place. */
export function highlightCode(tree: Root): void {
  highlighter ??= rehypeHighlight() as (tree: Root, file: VFile) => void;
  highlighter(tree, new VFile());
}
