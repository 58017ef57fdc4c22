// Runs the Markdown pipeline over a large document piece by piece, with what the pieces share
// carried from one to the next: link and footnote definitions and abbreviations of the whole
// document (read first from the snippets the split reports), heading slugs numbered across
// pieces, footnote numbers in call order and the footnote section after the last piece.
// Each piece checks that what the snippets said matches what it really defines; when it
// doesn't, the caller renders the document whole instead.
import GithubSlugger from "github-slugger";
import type { Root as HastRoot } from "hast";
import type { Definition, FootnoteDefinition, Root } from "mdast";
import { defaultHandlers, type State } from "mdast-util-to-hast";
import remarkParse from "remark-parse";
import remarkRehype, { type Options as RemarkRehypeOptions } from "remark-rehype";
import { unified, type Processor } from "unified";
import { VFile } from "vfile";
import { visit } from "unist-util-visit";
import { splitMarkdown, type MarkdownSplit } from "./chunkSplit";
import { rehypeHeadingSlugs, stripPositions } from "./formulaSkipping";
import { LARGE_DOCUMENT } from "./pieceProtocol";
import { markdownRemarkRehypeOptions, rehypeStages, remarkPluginList } from "./pipeline";

export class ChunkMismatch extends Error {}

/** What one piece defines, in document order. */
interface Defined {
  links: Definition[];
  /** Footnote identifiers (upper case) and labels as written. */
  footnotes: [string, string][];
  abbreviations: [string, string][];
}

interface Shared {
  abbreviations: Map<string, string>;
  foundAbbreviations: Map<string, string>;
  slugs: GithubSlugger;
  footnoteOrder: string[];
  footnoteCounts: Map<string, number>;
  footnoteDefinitions: FootnoteDefinition[];
  /** Set while a piece runs: how many of its first characters are injected definitions. */
  injected: number;
  defined: Defined;
  last: boolean;
  /** The document is one piece: nothing to check against. */
  only: boolean;
  source: string;
}

const upper = (id: string) => id.toUpperCase();
/** The case folding labels are compared with. */
const fold = (text: string) => text.toLowerCase().toUpperCase();
const longestWord = (label: string) =>
  fold(label)
    .split(/[\t\n\r ]+/)
    .reduce((a, b) => (b.length > a.length ? b : a), "");

const PUNCTUATION = /[!-/:-@[-`{-~]/g;
const escape = (text: string) => text.replace(PUNCTUATION, "\\$&");

/** A definition written back as Markdown that parses to the same identifier, URL and title. */
function definitionLine(def: Definition): string {
  const title = def.title == null ? "" : ` "${escape(def.title)}"`;
  return `[${def.label ?? def.identifier}]: <${escape(def.url)}>${title}`;
}

type Positioned = { position?: { start: { offset?: number }; end: { offset?: number } } };

function isFencedOpen(source: string, node: Positioned): boolean {
  const start = node.position?.start.offset;
  const end = node.position?.end.offset;
  if (start === undefined || end === undefined) return false;
  const text = source.slice(start, end);
  const open = /^(`{3,}|~{3,}|\${2,})/.exec(text);
  if (!open) return false;
  const lines = text.split("\n");
  const closer = lines.length > 1 ? lines[lines.length - 1]!.replace(/^[ \t>]*/, "").trim() : "";
  const char = open[1]![0]!;
  return !(closer.length >= open[1]!.length && [...closer].every((c) => c === char));
}

/** After the remark steps: records definitions, checks fences closed, moves footnote bodies. */
function bookkeeping(shared: Shared) {
  return (tree: Root) => {
    const links: Definition[] = [];
    const footnotes: [string, string][] = [];
    const own = (node: Positioned) => (node.position?.start.offset ?? 0) >= shared.injected;
    visit(tree, (node, index, parent) => {
      if (node.type === "definition" && own(node)) links.push(node);
      if ((node.type === "code" || node.type === "math") && !shared.last) {
        // A fence left open would have run on into the next piece.
        if (isFencedOpen(shared.source, node)) throw new ChunkMismatch("open fence");
      }
      if (node.type === "footnoteDefinition" && parent && index !== undefined) {
        if (own(node)) {
          footnotes.push([upper(node.identifier), node.label ?? node.identifier]);
          shared.footnoteDefinitions.push(node);
        }
        parent.children.splice(index, 1);
        return index;
      }
      return undefined;
    });
    const abbreviations = [...shared.foundAbbreviations];
    const expected = shared.defined;
    const same =
      JSON.stringify(footnotes) === JSON.stringify(expected.footnotes) &&
      JSON.stringify(abbreviations) === JSON.stringify(expected.abbreviations) &&
      links.length === expected.links.length &&
      links.every((d, i) => definitionLine(d) === definitionLine(expected.links[i]!));
    if (!same && !shared.only) throw new ChunkMismatch("definitions");
    // The footnote section is made once, after the last piece, from every piece's bodies.
    if (shared.last) tree.children.push(...shared.footnoteDefinitions);
  };
}

/** The root step, with footnote numbers carried over from the pieces before. */
function seededRoot(shared: Shared) {
  return (state: State, node: Root) => {
    state.footnoteOrder.push(...shared.footnoteOrder);
    for (const [id, n] of shared.footnoteCounts) state.footnoteCounts.set(id, n);
    shared.footnoteOrder = state.footnoteOrder;
    shared.footnoteCounts = state.footnoteCounts;
    return defaultHandlers.root(state, node);
  };
}

/** A piece's pipeline: the parse, then stages that each take the tree the one before gave. */
interface PieceStages {
  parser: Processor<Root, Root, Root>;
  stages: Processor<Root | HastRoot, Root | HastRoot, Root | HastRoot>[];
}

function pieceStages(shared: Shared, highlight: boolean): PieceStages {
  const remark = unified()
    .use(remarkParse)
    .use(
      remarkPluginList({
        known: shared.abbreviations,
        found: (terms) => (shared.foundAbbreviations = terms),
      }),
    )
    .use(bookkeeping, shared) as never;
  const toHtmlTree = unified().use(remarkRehype, {
    ...markdownRemarkRehypeOptions,
    allowDangerousHtml: true,
    handlers: { ...markdownRemarkRehypeOptions.handlers, root: seededRoot(shared) as never },
  } as RemarkRehypeOptions) as never;
  const rehype = rehypeStages([rehypeHeadingSlugs, shared.slugs], highlight).map(
    (plugins) => unified().use(plugins) as never,
  );
  return { parser: remark, stages: [remark, toHtmlTree, ...rehype] };
}

/** Reads what snippets define, with the same remark steps as the pieces. */
function snippetReader(): (snippets: string[]) => Defined {
  let found = new Map<string, string>();
  let reader: Processor<Root, Root, Root> | null = null;
  return (snippets) => {
    const defined: Defined = { links: [], footnotes: [], abbreviations: [] };
    if (snippets.length === 0) return defined;
    reader ??= unified()
      .use(remarkParse)
      .use(remarkPluginList({ known: new Map(), found: (terms) => (found = terms) })) as never;
    for (const snippet of snippets) {
      const tree = reader.runSync(reader.parse(snippet)) as Root;
      visit(tree, (node) => {
        if (node.type === "definition") defined.links.push(node);
        if (node.type === "footnoteDefinition") {
          defined.footnotes.push([upper(node.identifier), node.label ?? node.identifier]);
        }
      });
      defined.abbreviations.push(...found);
    }
    return defined;
  };
}

export interface PieceInSteps {
  /** Runs the next stage; the piece's tree once it was the last. */
  step(): HastRoot | null;
  finish(): HastRoot;
}

export interface ChunkedMarkdown {
  count: number;
  /** Each piece's length in characters. */
  lengths: number[];
  /** The pieces' texts. */
  chunks: string[];
  /** The HTML tree of piece `index`; pieces must be asked for in order. */
  render(index: number): HastRoot;
  /**
   * Piece `index` out of order, ahead of the pieces before it, for a reader who went there:
   * its headings' slugs numbered after the repeats `slugs` gives (slug to count, as the
   * slugger keeps them), its footnotes numbered from one. Near enough to be shown until the
   * piece is made in order.
   */
  renderAhead(index: number, slugs: ReadonlyMap<string, number>): HastRoot;
  /**
   * The same in steps, to be taken one after the other with no other piece between: the parse,
   * then each stage of the pipeline in turn (`step` gives the tree after the last), or all the
   * rest at once.
   */
  parse(index: number): PieceInSteps;
}

/** The whole document as one piece: the steps of `MarkdownViewer`'s own. */
export function wholeMarkdown(markdown: string): HastRoot {
  return chunkMarkdown(markdown, Infinity, Infinity).render(0);
}

/**
 * Prepares a document for rendering in pieces of about `size` characters; `split` is the text's
 * split with those sizes when it has been made already (in slices, say). A large document's
 * pieces come with their code not highlighted: it is highlighted as each piece is drawn. With a
 * code block a section, the highlighted pieces of 1 MB took 3.7 MB of text kept against 2.0, and
 * the worker's heap grew with all it made on the way.
 */
export function chunkMarkdown(
  markdown: string,
  firstSize: number,
  size: number,
  split: MarkdownSplit = splitMarkdown(markdown, firstSize, size),
): ChunkedMarkdown {
  const highlight = markdown.length < LARGE_DOCUMENT;
  const defined = split.definitionSnippets.map(snippetReader());

  // The first definition of an identifier wins, wherever it stands.
  const winners = new Map<string, [number, Definition]>();
  const footnoteOwner = new Map<string, [number, string]>();
  const abbreviations = new Map<string, string>();
  defined.forEach((d, piece) => {
    for (const def of d.links)
      if (!winners.has(def.identifier)) winners.set(def.identifier, [piece, def]);
    for (const [id, label] of d.footnotes) {
      if (!footnoteOwner.has(id)) footnoteOwner.set(id, [piece, label]);
    }
    for (const [term, text] of d.abbreviations)
      if (!abbreviations.has(term)) abbreviations.set(term, text);
  });

  const shared: Shared = {
    abbreviations,
    foundAbbreviations: new Map(),
    slugs: new GithubSlugger(),
    footnoteOrder: [],
    footnoteCounts: new Map(),
    footnoteDefinitions: [],
    injected: 0,
    defined: defined[0]!,
    last: false,
    only: split.chunks.length === 1,
    source: "",
  };
  const pipeline = pieceStages(shared, highlight);
  let rendered = 0;
  let nonEmpty = false;
  // The state pieces rendered ahead of order run with, set anew for each.
  let ahead: { shared: Shared; pipeline: PieceStages } | null = null;

  const parse = (index: number) => {
    if (index !== rendered) throw new Error("pieces are rendered in order");
    rendered++;
    return parseWith(index, shared, pipeline, (tree) => {
      // Between the pieces' blocks the whole text's tree has a line break, as between any two.
      if (nonEmpty && tree.children.length > 0)
        tree.children.unshift({ type: "text", value: "\n" });
      nonEmpty ||= tree.children.length > 0;
    });
  };

  const parseWith = (
    index: number,
    shared: Shared,
    pipeline: PieceStages,
    joined: (tree: HastRoot) => void,
  ): PieceInSteps => {
    // Definitions made elsewhere go first, so references here resolve as in the whole text.
    // Only those whose label may be used here: a use holds the label's longest word.
    const folded = fold(split.chunks[index]!);
    const used = (label: string) => folded.includes(longestWord(label));
    const lines: string[] = [];
    for (const [piece, def] of winners.values()) {
      if (piece !== index && used(def.label ?? def.identifier)) lines.push(definitionLine(def));
    }
    for (const [piece, label] of footnoteOwner.values()) {
      if (piece !== index && used(label)) lines.push(`[^${label}]: x`);
    }
    const prefix = lines.map((l) => l + "\n\n").join("");
    shared.injected = prefix.length;
    shared.defined = defined[index]!;
    shared.last = index === split.chunks.length - 1;
    shared.source = prefix + split.chunks[index]!;
    let tree: Root | HastRoot = pipeline.parser.parse(shared.source);
    const file = new VFile();
    let stage = 0;
    const step = () => {
      tree = pipeline.stages[stage++]!.runSync(tree, file);
      if (stage < pipeline.stages.length) return null;
      const done = tree as HastRoot;
      stripPositions(done);
      joined(done);
      return done;
    };
    return {
      step,
      finish() {
        let done = step();
        while (!done) done = step();
        return done;
      },
    };
  };

  const renderAhead = (index: number, slugs: ReadonlyMap<string, number>) => {
    if (!ahead) {
      const own: Shared = {
        ...shared,
        slugs: new GithubSlugger(),
        footnoteOrder: [],
        footnoteCounts: new Map(),
        footnoteDefinitions: [],
      };
      ahead = { shared: own, pipeline: pieceStages(own, highlight) };
    }
    const state = ahead.shared;
    state.slugs.reset();
    for (const [slug, n] of slugs) state.slugs.occurrences[slug] = n;
    state.footnoteOrder = [];
    state.footnoteCounts = new Map();
    state.footnoteDefinitions = [];
    return parseWith(index, state, ahead.pipeline, (tree) => {
      if (index > 0 && tree.children.length > 0)
        tree.children.unshift({ type: "text", value: "\n" });
    }).finish();
  };

  return {
    count: split.chunks.length,
    lengths: split.chunks.map((c) => c.length),
    chunks: split.chunks,
    render: (index) => parse(index).finish(),
    renderAhead,
    parse,
  };
}
