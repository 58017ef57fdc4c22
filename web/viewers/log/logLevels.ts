export type LogLevel = "error" | "warn" | "info" | "debug" | "trace" | "unknown";

export interface LogLine {
  lineNumber: number;
  text: string;
  level: LogLevel;
}

// The leftmost whole word wins, so "INFO ... ERROR" is info and "ERROR_CODE" is no level.
const LEVEL_WORDS = "\\b(ERROR|FATAL|CRIT|CRITICAL|WARN|WARNING|INFO|DEBUG|TRACE|VERBOSE)\\b";
const LEVEL_WORD = new RegExp(LEVEL_WORDS, "i");

const LEVEL_OF: Record<string, LogLevel> = {
  error: "error",
  fatal: "error",
  crit: "error",
  critical: "error",
  warn: "warn",
  warning: "warn",
  info: "info",
  debug: "debug",
  trace: "trace",
  verbose: "trace",
};

export function detectLogLevel(line: string): LogLevel {
  const match = LEVEL_WORD.exec(line);
  return match ? LEVEL_OF[match[1].toLowerCase()] : "unknown";
}

// Levels as stored by `LogIndex`; 0 is "not read yet".
const CODES: LogLevel[] = ["unknown", "error", "warn", "info", "debug", "trace", "unknown"];
const CODE_OF: Record<LogLevel, number> = {
  error: 1,
  warn: 2,
  info: 3,
  debug: 4,
  trace: 5,
  unknown: 6,
};

/**
 * The lines of a log by where they start in the text, with each line's level read when first
 * asked for: opening a log of a million lines costs a count of its line feeds, and a line's text
 * is cut out only when it is drawn.
 */
export class LogIndex {
  /** Lines: one more than the text's line feeds, as splitting at them gives. */
  readonly count: number;
  private readonly starts: Uint32Array;
  private readonly levels: Uint8Array;
  private allRead = false;

  constructor(private readonly text: string) {
    let feeds = 0;
    for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) feeds++;
    this.count = feeds + 1;
    // One entry past the last line, so a line ends one before the next one starts.
    this.starts = new Uint32Array(this.count + 1);
    let line = 1;
    for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) {
      this.starts[line++] = at + 1;
    }
    this.starts[this.count] = text.length + 1;
    this.levels = new Uint8Array(this.count);
  }

  /** The line's text without its line feed and a carriage return before it. */
  line(index: number): string {
    return this.text.slice(this.starts[index], this.lineEnd(index));
  }

  /** How many characters the line holds (as `line` gives it). */
  length(index: number): number {
    return this.lineEnd(index) - this.starts[index];
  }

  /** The line's text from offset `from` to offset `to`. */
  part(index: number, from: number, to: number): string {
    const start = this.starts[index];
    return this.text.slice(start + from, start + Math.min(to, this.length(index)));
  }

  /** The UTF-16 unit at the line's offset `at`. */
  unitAt(index: number, at: number): number {
    return this.text.charCodeAt(this.starts[index] + at);
  }

  private lineEnd(index: number): number {
    const start = this.starts[index];
    const end = this.starts[index + 1] - 1;
    return end > start && this.text.charCodeAt(end - 1) === 13 ? end - 1 : end;
  }

  level(index: number): LogLevel {
    if (this.levels[index] === 0) this.levels[index] = CODE_OF[detectLogLevel(this.line(index))];
    return CODES[this.levels[index]];
  }

  /** The indices of the lines of exactly this level, in order. */
  linesAt(level: LogLevel): number[] {
    this.readAll();
    const code = CODE_OF[level];
    const out: number[] = [];
    for (let i = 0; i < this.count; i++) if (this.levels[i] === code) out.push(i);
    return out;
  }

  /**
   * One search over the whole text instead of one per line: the first level word after a line's
   * start is that line's word when it comes before the line's end. The words hold no line feed, and
   * the characters around a line (line feeds, a carriage return) are no word characters, so every
   * match is the one the line alone would give.
   */
  private readAll(): void {
    if (this.allRead) return;
    const words = new RegExp(LEVEL_WORDS, "gi");
    let line = 0;
    for (let match = words.exec(this.text); match !== null; match = words.exec(this.text)) {
      while (this.starts[line + 1] <= match.index) this.levels[line++] = CODE_OF.unknown;
      this.levels[line++] = CODE_OF[LEVEL_OF[match[1].toLowerCase()]];
      if (line === this.count) break;
      words.lastIndex = this.starts[line];
    }
    while (line < this.count) this.levels[line++] = CODE_OF.unknown;
    this.allRead = true;
  }
}

export function parseLogLines(text: string): LogLine[] {
  const index = new LogIndex(text);
  return Array.from({ length: index.count }, (_, i) => ({
    lineNumber: i + 1,
    text: index.line(i),
    level: index.level(i),
  }));
}
