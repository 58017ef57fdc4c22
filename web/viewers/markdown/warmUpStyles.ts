// Lays out, once and unseen, a sample of what rendered Markdown holds, in the document's own
// style sheets and fonts, soon after the page is ready. The first time the engine meets a
// document's fonts it looks each family of each font list up for each size and weight (the
// default lists name several families this system lacks), and the first time it meets the
// style rules it prepares them: laid out for the first time, a first screen took some 100 ms
// more than later ones.
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { resolvableFontList } from "@/shell/theme";
import "./markdownStyles";

// The kinds of text a document's first screen holds, as the pipeline writes them.
const SAMPLE = `
<h1>Title</h1><h2>Section</h2><h3>Part</h3><h4>Detail</h4>
<p>Text with <em>emphasis</em>, <strong>bold</strong>, <del>struck</del>, <code>code</code>,
<a href="#x">a link</a>, <kbd>key</kbd>, <abbr title="x">ABBR</abbr> and a note<sup><a href="#n" data-footnote-ref="">1</a></sup>.</p>
<ul><li>One<ul><li>Nested <strong>bold</strong><ul><li>Deeper</li></ul></li></ul></li>
<li class="task-list-item"><input type="checkbox" class="task-checkbox" disabled> Task</li></ul>
<ol><li>First<ol><li>Second</li></ol></li></ol>
<pre><code class="hljs language-ts"><span class="hljs-keyword">export</span> <span class="hljs-keyword">function</span> <span class="hljs-title function_">f</span>(<span class="hljs-params">a: <span class="hljs-built_in">string</span></span>): <span class="hljs-built_in">number</span> {
  <span class="hljs-comment">// a comment</span>
  <span class="hljs-keyword">return</span> <span class="hljs-string">"x"</span>.<span class="hljs-property">length</span> + <span class="hljs-number">1</span>;
}</code></pre>
<table><thead><tr><th>Area</th><th align="right">After</th></tr></thead><tbody><tr><td>part</td><td align="right">1 ms</td></tr></tbody></table>
<blockquote><p>Quoted <em>text</em></p></blockquote>
<dl><dt>Term</dt><dd>Meaning</dd></dl>
<div class="markdown-alert markdown-alert-note"><p class="markdown-alert-title">Note</p><p>An alert.</p></div>
<hr>
<section class="footnotes"><h2 class="sr-only">Footnotes</h2><ol><li><p>The note.</p></li></ol></section>`;

let done = false;

export function warmUpStyles(): void {
  if (done) return;
  done = true;
  layOutUnseen(SAMPLE);
}

/** Lays `html` out as a document's text, unseen, and takes it away again. */
export function layOutUnseen(html: string): void {
  const frame = document.createElement("div");
  frame.className = "themed-content";
  frame.setAttribute("aria-hidden", "true");
  frame.style.cssText =
    "position:fixed;left:-10000px;top:0;width:800px;height:600px;visibility:hidden;pointer-events:none";
  const column = document.createElement("div");
  column.className = "document-column";
  const preview = document.createElement("div");
  preview.className = "markdown-preview";
  const { fontSize, lineHeight, fontFamilyDocument, customizations } = useSettingsStore.getState();
  Object.assign(preview.style, {
    fontSize: `${fontSize}px`,
    lineHeight: String(lineHeight),
    fontFamily: resolvableFontList(fontFamilyDocument, customizations?.customCss),
  });
  const sample = document.createElement("template");
  sample.innerHTML = html;
  preview.append(sample.content);
  column.append(preview);
  frame.append(column);
  // In and out within one task, so nothing that looks for a document ever finds the sample.
  document.body.append(frame);
  void frame.offsetHeight;
  frame.remove();
}
