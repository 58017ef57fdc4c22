// A large document drawn near the view only: every other piece stands as space of its measured
// height (estimated from its length until it has been drawn once), so the page holds a few
// screens of elements however long the document is. A piece near the view that is not rendered
// yet shows its text as written meanwhile, and is asked for ahead of the others. Anchors in
// pieces not drawn are reached by drawing their piece first. A piece drawn for the first time
// goes in a slice a frame (see pieceSlices.ts), its code highlighted first.
import {
  Fragment,
  memo,
  startTransition,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import type { Root } from "hast";
import type { Components } from "react-markdown";
import { scrollIntoArea } from "../shared/scrollArea";
import { usePrinting } from "../shared/wholeDocument";
import { highlightCode } from "./formulaSkipping";
import { hastToReact } from "./hastToReact";
import { addAnchorRevealer } from "./links";
import { unpackTree } from "./pieceProtocol";
import { framesDrawn, inNextFreeFrame, sliceTree } from "./pieceSlices";
import type { MarkdownPieces } from "./useMarkdownPieces";

/** Pixels per character of Markdown until pieces of this document have been measured. */
const FIRST_RATIO = 0.6;
/** Pieces within one and a half views above or below the view are drawn. */
const NEAR = "150% 0px";

interface PieceProps {
  index: number;
  tree: string | null;
  /** The piece as written, shown while it is near the view but not rendered. */
  source: string | null;
  height: number;
  components: Components;
  /** Drawn whole at once: printed, jumped to, or where frames are not waited for. */
  whole: boolean;
}

const Piece = memo(function Piece({ index, tree, source, height, components, whole }: PieceProps) {
  const slices = useMemo(() => {
    if (tree === null) return null;
    const root = unpackTree(tree);
    // A large document's code is highlighted as its piece is drawn (see chunkMarkdown).
    highlightCode(root);
    return sliceTree(root);
  }, [tree]);
  // Each slice's elements, made as it is first drawn.
  const made = useMemo(() => ({ components, nodes: new WeakMap<Root, ReactNode>() }), [components]);
  // A piece drawn for the first time grows a slice a frame; a new version of a piece on the page
  // replaces it whole at once.
  const [shown, setShown] = useState({ tree, count: 1 });
  let count = shown.count;
  if (shown.tree !== tree) {
    count = tree === null ? 0 : shown.tree === null ? 1 : Infinity;
    setShown({ tree, count });
  }
  if (whole) count = Infinity;
  const growing = slices !== null && count < slices.length;
  useEffect(() => {
    if (!growing) return;
    return inNextFreeFrame(() =>
      setShown((s) => (s.tree === tree ? { tree, count: s.count + 1 } : s)),
    );
  }, [growing, count, tree]);
  if (slices === null && source !== null) {
    return (
      <div data-piece={index} className="markdown-piece-source">
        {source}
      </div>
    );
  }
  if (slices === null) return <div data-piece={index} style={{ height }} />;
  const nodes = slices.slice(0, count).map((slice, i) => {
    let node = made.nodes.get(slice);
    if (node === undefined) made.nodes.set(slice, (node = hastToReact(slice, made.components)));
    return <Fragment key={i}>{node}</Fragment>;
  });
  // Until it is whole, it keeps the room it is reckoned to take.
  return growing ? (
    <div data-piece={index} data-drawn="" aria-busy="true" style={{ minHeight: height }}>
      {nodes}
    </div>
  ) : (
    <div data-piece={index} data-drawn="">
      {nodes}
    </div>
  );
});

function scrollParent(el: Element): HTMLElement | null {
  for (let p = el.parentElement; p; p = p.parentElement) {
    const { overflowY } = getComputedStyle(p);
    if (overflowY === "auto" || overflowY === "scroll") return p;
  }
  return null;
}

const pieceIndex = (el: Element) => Number((el as HTMLElement).dataset.piece);

function findIn(root: Element, ids: string[]): Element | null {
  for (const id of ids) {
    const el = root.ownerDocument.getElementById(id);
    if (el && root.contains(el)) return el;
  }
  return null;
}

interface Reveal {
  piece: number;
  ids: string[];
}

export function PiecedDocument({
  pieces,
  components,
}: {
  pieces: MarkdownPieces;
  components: Components;
}) {
  const root = useRef<HTMLDivElement>(null);
  const observers = useRef<{ near: IntersectionObserver; size: ResizeObserver } | null>(null);
  const measured = useRef(new Map<number, number>());
  const ratio = useRef(FIRST_RATIO);
  const latest = useRef(pieces);
  const wanted = useRef<string[] | null>(null);
  const rememberView = useRef<() => void>(() => {});
  // The element a jump went to: held at its place while the pieces around it settle, until the
  // person scrolls.
  const pinned = useRef<Element | null>(null);
  const count = pieces.lengths.length;
  const watching = typeof IntersectionObserver !== "undefined";
  const [near, setNear] = useState<ReadonlySet<number>>(() => new Set([0]));
  const [reveal, setReveal] = useState<Reveal | null>(null);
  const printing = usePrinting();

  useLayoutEffect(() => {
    latest.current = pieces;
  });

  useEffect(() => {
    const el = root.current;
    if (!el || !watching || typeof ResizeObserver === "undefined") return;
    const area = scrollParent(el);
    const nearby = new IntersectionObserver(
      (entries) =>
        startTransition(() =>
          setNear((old) => {
            const next = new Set(old);
            for (const e of entries) {
              if (e.isIntersecting) next.add(pieceIndex(e.target));
              else next.delete(pieceIndex(e.target));
            }
            return next;
          }),
        ),
      { root: area, rootMargin: NEAR },
    );
    // The piece at the top of the view stays where it is when pieces above it change height
    // (drawn for the first time, or estimated anew), and so does what is read. Its place is
    // measured rather than worked out, since the browser itself pulls the view up when the
    // document gets shorter than the view's end.
    const anchor = { el: null as Element | null, top: 0 };
    const remember = () => {
      const top = area?.getBoundingClientRect().top ?? 0;
      anchor.el = null;
      for (const child of el.children) {
        const box = child.getBoundingClientRect();
        if (box.bottom > top) {
          anchor.el = child;
          anchor.top = box.top - top;
          return;
        }
      }
    };
    rememberView.current = remember;
    area?.addEventListener("scroll", remember, { passive: true });
    const unpin = () => (pinned.current = null);
    const input = ["wheel", "keydown", "pointerdown", "touchstart"] as const;
    for (const name of input) area?.addEventListener(name, unpin, { passive: true });
    const size = new ResizeObserver((entries) => {
      for (const entry of entries) {
        if (entry.target.hasAttribute("data-drawn")) {
          measured.current.set(
            pieceIndex(entry.target),
            entry.target.getBoundingClientRect().height,
          );
        }
      }
      if (pinned.current?.isConnected) {
        scrollIntoArea(pinned.current, "auto");
      } else if (area && anchor.el?.isConnected) {
        const moved = anchor.el.getBoundingClientRect().top - area.getBoundingClientRect().top;
        if (moved !== anchor.top) area.scrollTop += moved - anchor.top;
      }
      remember();
      let px = 0;
      let chars = 0;
      for (const [i, h] of measured.current) {
        px += h;
        chars += latest.current.lengths[i] ?? 0;
      }
      if (chars > 0) ratio.current = px / chars;
    });
    observers.current = { near: nearby, size };
    return () => {
      area?.removeEventListener("scroll", remember);
      for (const name of input) area?.removeEventListener(name, unpin);
      nearby.disconnect();
      size.disconnect();
      observers.current = null;
    };
  }, [watching]);

  // Pieces keep their element whether drawn or not, so each is watched once.
  useEffect(() => {
    const el = root.current;
    if (!el || !observers.current) return;
    for (const child of el.children) {
      observers.current.near.observe(child);
      observers.current.size.observe(child);
    }
  }, [count]);

  useEffect(
    () =>
      addAnchorRevealer((ids) => {
        const { pieces: shown, pending } = latest.current;
        const piece = shown.findIndex((p) => p?.ids.some((id) => ids.includes(id)));
        if (piece !== -1) {
          setReveal({ piece, ids });
          return true;
        }
        // Its piece has not been rendered yet: go there when it arrives, made ahead of the others.
        if (pending) {
          wanted.current = ids;
          latest.current.ask?.find(ids);
        }
        return pending;
      }),
    [],
  );

  useEffect(() => {
    const ids = wanted.current;
    if (!ids) return;
    const piece = pieces.pieces.findIndex((p) => p?.ids.some((id) => ids.includes(id)));
    if (piece !== -1) setReveal({ piece, ids });
    if (piece !== -1 || !pieces.pending) wanted.current = null;
  }, [pieces]);

  useLayoutEffect(() => {
    const el = reveal && root.current && findIn(root.current, reveal.ids);
    // At once: a smooth scroll across undrawn pieces would draw every piece on the way.
    if (!el) return;
    scrollIntoArea(el, "auto");
    pinned.current = el;
    rememberView.current();
  }, [reveal]);

  // The pieces in view that are not rendered yet are made first, from the top of the view down.
  const unmade = [...near].filter((i) => i < count && !pieces.pieces[i]).sort((a, b) => a - b);
  const unmadeKey = unmade.join(",");
  useEffect(() => {
    if (unmadeKey !== "") latest.current.ask?.want(unmadeKey.split(",").map(Number));
  }, [unmadeKey]);

  const items = [];
  let offset = 0;
  for (let i = 0; i < count; i++) {
    const length = pieces.lengths[i]!;
    const drawn = !watching || printing || near.has(i) || reveal?.piece === i;
    const tree = drawn ? (pieces.pieces[i]?.tree ?? null) : null;
    const source =
      drawn && tree === null && pieces.pending ? pieces.text.slice(offset, offset + length) : null;
    const height = measured.current.get(i) ?? Math.round(length * ratio.current);
    offset += length;
    items.push(
      <Piece
        key={i}
        index={i}
        tree={tree}
        source={source}
        height={height}
        components={components}
        whole={!watching || printing || reveal?.piece === i || !framesDrawn()}
      />,
    );
  }
  return <div ref={root}>{items}</div>;
}
