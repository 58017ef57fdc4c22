// A fence's label names its language by the first word: what follows a comma or a brace
// ("rust,ignore", "rust,no_run", "js{1,3}") is meant for other tools, and the highlighter would
// not know the whole label as a language. It moves to the fence's other information.
import type { Code, Root } from "mdast";
import { visit } from "unist-util-visit";

function fenceLanguageOf(label: string): { lang: string | null; rest: string } {
  const lang = /^[^,{\s]+/.exec(label)?.[0] ?? null;
  return { lang, rest: label.slice(lang?.length ?? 0).replace(/^,/, "") };
}

export function remarkFenceLanguage() {
  return (tree: Root) => {
    visit(tree, "code", (node: Code) => {
      if (!node.lang || !/[,{]/.test(node.lang)) return;
      const { lang, rest } = fenceLanguageOf(node.lang);
      node.lang = lang;
      node.meta = [rest, node.meta].filter(Boolean).join(" ") || null;
    });
  };
}
