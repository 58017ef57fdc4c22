import type { Root } from "hast";
import { toHtml } from "hast-util-to-html";
import rehypeKatex from "rehype-katex";
import remarkMath from "remark-math";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { unified, type Pluggable } from "unified";
import { visit } from "unist-util-visit";
import rehypeMath from "./rehypeMath";

// Formulas that take each kind of KaTeX node: symbols with and without classes or italic
// correction, spacing, fractions and scripts, SVG stretchy marks, lines and paths, colours,
// environments, text in other scripts, characters to escape, and formulas KaTeX refuses.
const FORMULAS = [
  "x",
  "E = m c^2",
  "\\sum_{k=1}^{n} k^2 \\le \\frac{n^3}{2}",
  "\\int_0^1 e^{-x^2}\\,dx \\approx \\frac{\\sqrt{\\pi}}{2}",
  "a\\;b\\quad c\\!d\\ e\\:f\\qquad g \\hspace{1em} h \\kern-0.3em i",
  "\\sqrt[3]{x} + \\sqrt{\\frac{a}{b}} + \\sqrt{\\dfrac{\\dfrac{1}{2}}{\\dfrac{3}{4}}}",
  "\\overrightarrow{AB} \\widehat{xyz} \\overbrace{a+b}^{n} \\underbrace{c}_{m} \\xrightarrow[x]{y}",
  "\\cancel{x} \\bcancel{y} \\xcancel{z} \\boxed{w} \\sout{v} \\fbox{t} \\phase{30^\\circ}",
  "\\left( \\frac{a}{b} \\right] \\Bigg\\{ \\left\\langle \\begin{matrix} 1 \\\\ 2 \\\\ 3 \\\\ 4 \\end{matrix} \\right|",
  "\\begin{aligned} f(x) &= x^2 \\\\ &< 2 \\end{aligned} \\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}",
  "\\begin{array}{|c|l|} \\hline a & b \\\\ \\hdashline c & d \\end{array} \\begin{cases} 1 & x<0 \\\\ 0 \\end{cases}",
  "\\color{red} x \\textcolor{#0a0}{y} \\colorbox{yellow}{z} \\mathbf{B} \\mathcal{C} \\mathbb{R} \\mathrm{d}",
  '\\text{hello "world" & <b>} \\textit{ï} \\text{日本語 한국어 हिन्दी}',
  "a < b > c & d ' e \\{ \\} \\# \\$ \\% \\_",
  "\\not= \\neq \\nleq \\vec{v} \\dot{x} \\ddot{y} \\tilde{z} \\bar{w} \\hat{\\imath} f'(x)",
  "\\overline{abc} \\underline{d} \\stackrel{!}{=} \\overset{a}{b} \\underset{c}{d} \\binom{n}{k}",
  "\\lim_{x \\to \\infty} \\sin x \\operatorname{foo}(y) \\mod 3 \\pmod{5} \\displaystyle\\prod_i",
  "\\href{https://example.org}{x} \\url{https://example.org} \\htmlClass{c}{x}",
  "\\frac{1}{",
  "\\unknowncommand{x}",
  "x^",
];

function render(markdown: string, math: Pluggable): Root {
  const processor = unified().use(remarkParse).use(remarkMath).use(remarkRehype).use([math]);
  const tree = processor.runSync(processor.parse(markdown)) as Root;
  visit(tree, (node) => {
    delete (node as { position?: unknown }).position;
  });
  return tree;
}

describe("math rendered straight into the tree", () => {
  it.each(FORMULAS)("gives the tree KaTeX's markup parses to: %s", (tex) => {
    for (const markdown of [
      `Inline $${tex}$ here.`,
      `$$\n${tex}\n$$`,
      `\`\`\`math\n${tex}\n\`\`\``,
    ]) {
      expect(render(markdown, rehypeMath)).toEqual(render(markdown, rehypeKatex));
    }
  });

  it("keeps the markup byte for byte", () => {
    const markdown = FORMULAS.map((tex) => `$$\n${tex}\n$$`).join("\n\n");
    const html = (math: Pluggable) => toHtml(render(markdown, math));
    expect(html(rehypeMath)).toBe(html(rehypeKatex));
  });
});
