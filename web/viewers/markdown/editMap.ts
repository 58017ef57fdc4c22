// Stands in for the Markdown parser's own batch of event edits (resolved to this file by the
// build). Its `consume` rebuilt the whole event list for every edit, and the parser applies one
// near the end of the list each time a list item or quote closes, so parsing grew with the
// square of the text. This one keeps the events before the first edit where they are and
// rebuilds only the rest, with the same result.
import type { Event } from "micromark-util-types";

type Change = [at: number, remove: number, add: Event[]];

export class EditMap {
  /** Changes by index, so a second edit at one place joins the first. */
  index = new Map<number, Change>();
  map: Change[] = [];

  /** Removes `remove` events at `at` and puts `add` there, after earlier additions. */
  add(at: number, remove: number, add: Event[]): undefined {
    this.record(at, remove, add, false);
  }

  /** As `add`, but `add` goes before earlier additions at the same place. */
  addBefore(at: number, remove: number, add: Event[]): undefined {
    this.record(at, remove, add, true);
  }

  /** Applies the changes to `events`. */
  consume(events: Event[]): undefined {
    if (this.map.length === 0) return;
    const changes = this.map.sort((a, b) => a[0] - b[0]);
    const from = changes[0]![0];
    const tail = events.slice(from);
    const end = events.length;
    events.length = from;
    let cursor = from;
    for (const [at, remove, add] of changes) {
      for (let j = cursor; j < at; j++) events.push(tail[j - from]!);
      for (const event of add) events.push(event);
      cursor = at + remove;
    }
    for (let j = cursor; j < end; j++) events.push(tail[j - from]!);
    this.map.length = 0;
    this.index.clear();
  }

  private record(at: number, remove: number, add: Event[], before: boolean): void {
    if (remove === 0 && add.length === 0) return;
    const existing = this.index.get(at);
    if (existing) {
      existing[1] += remove;
      if (before) existing[2] = [...add, ...existing[2]];
      else existing[2].push(...add);
      return;
    }
    const change: Change = [at, remove, add];
    this.map.push(change);
    this.index.set(at, change);
  }
}
