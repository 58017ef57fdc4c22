// The order a large document's pieces are made in: first the ones the reader is looking at or
// jumped to, ahead of the pieces before them, then the rest in order. A piece made ahead is made
// again when its turn comes (its slugs and footnotes then numbered across the whole text) and
// sent again only if it came out different.
import { tocExtraction } from "../toc/headings";
import { ChunkMismatch, type ChunkedMarkdown } from "./chunkPipeline";
import { packPiece, type RenderedPiece } from "./pieceProtocol";

export interface MadePiece {
  index: number;
  piece: RenderedPiece;
  last: boolean;
}

export class PieceSchedule {
  private next = 0;
  /** Pieces wanted ahead of order, the most urgent first. */
  private wanted: number[] = [];
  /** Pieces sent ahead of order, by their trees (empty when one could not be made ahead). */
  private readonly ahead = new Map<number, string>();
  /** The headings' slug numbering before piece `slugsUpTo`, as the outline reads it. */
  private slugs = new Map<string, number>();
  private slugsUpTo = 0;
  /** Each piece's heading ids, once a jump has asked for them. */
  private ids: string[][] | null = null;

  constructor(private readonly doc: ChunkedMarkdown) {}

  get done(): boolean {
    return this.next >= this.doc.count;
  }

  /** The pieces in view, most urgent first; replaces those asked for before. */
  want(pieces: number[]): void {
    const jumped = this.wanted.filter((i) => !pieces.includes(i)).slice(0, 1);
    this.wanted = [...pieces, ...jumped];
  }

  /** Puts the piece holding one of `ids` first; false when no piece has a heading of those. */
  find(ids: string[]): boolean {
    this.ids ??= this.headingIds();
    const index = this.ids.findIndex((own) => own.some((id) => ids.includes(id)));
    if (index === -1) return false;
    this.wanted.unshift(index);
    return true;
  }

  /** Makes the next piece; null when it came out as it was sent ahead. */
  step(): MadePiece | null {
    while (this.wanted.length > 0) {
      const index = this.wanted.shift()!;
      if (index <= this.next || index >= this.doc.count || this.ahead.has(index)) continue;
      let piece: RenderedPiece;
      try {
        piece = packPiece(this.doc.renderAhead(index, this.slugsBefore(index)));
      } catch (e) {
        if (!(e instanceof ChunkMismatch)) throw e;
        this.ahead.set(index, "");
        continue;
      }
      this.ahead.set(index, piece.tree);
      return { index, piece, last: false };
    }
    const index = this.next++;
    const piece = packPiece(this.doc.render(index));
    const last = index === this.doc.count - 1;
    const sent = this.ahead.get(index);
    this.ahead.delete(index);
    return sent === piece.tree && !last ? null : { index, piece, last };
  }

  private slugsBefore(index: number): ReadonlyMap<string, number> {
    if (index < this.slugsUpTo) {
      this.slugs = new Map();
      this.slugsUpTo = 0;
    }
    for (; this.slugsUpTo < index; this.slugsUpTo++) {
      tocExtraction(this.doc.chunks[this.slugsUpTo]!, 6, this.slugs).step(Infinity);
    }
    return this.slugs;
  }

  private headingIds(): string[][] {
    const occurrences = new Map<string, number>();
    return this.doc.chunks.map((chunk) =>
      tocExtraction(chunk, 6, occurrences)
        .step(Infinity)!
        .map((entry) => entry.id),
    );
  }
}
