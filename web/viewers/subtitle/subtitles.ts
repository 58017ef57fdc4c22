export interface SubtitleCue {
  index: number;
  start: string;
  end: string;
  text: string;
}

/** Where a cue stands in the text, so that an edit rewrites only its own lines. */
interface CueSpans {
  timingLine: number;
  startColumn: number;
  startLength: number;
  endColumn: number;
  endLength: number;
  /** Text lines: from textStart up to (not including) textEnd. */
  textStart: number;
  textEnd: number;
}

type LocatedCue = SubtitleCue & { spans: CueSpans };

const SRT_TIME = String.raw`\d{2}:\d{2}:\d{2}(?:[,.]\d{0,3})?`;
const SRT_TIMING = new RegExp(`(${SRT_TIME})\\s*-->\\s*(${SRT_TIME})`);
const VTT_TIME = String.raw`(?:\d{2}:)?\d{2}:\d{2}\.\d{3}`;
const VTT_TIMING = new RegExp(`(${VTT_TIME})\\s*-->\\s*(${VTT_TIME})`);

// Lines keep no carriage return of a CRLF file; positions stay those of the text.
const splitLines = (text: string) => text.split("\n").map((line) => line.replace(/\r$/, ""));

/** Runs of non-blank lines, as line numbers. */
function blocks(lines: string[], from = 0): number[][] {
  const result: number[][] = [];
  let current: number[] = [];
  for (let i = from; i < lines.length; i++) {
    if (lines[i].trim() === "") {
      if (current.length > 0) result.push(current);
      current = [];
    } else {
      current.push(i);
    }
  }
  if (current.length > 0) result.push(current);
  return result;
}

function timing(line: string, pattern: RegExp, timingLine: number) {
  const match = pattern.exec(line);
  if (!match) return null;
  const startColumn = match.index;
  const endColumn = match.index + match[0].length - match[2].length;
  return {
    start: match[1],
    end: match[2],
    spans: {
      timingLine,
      startColumn,
      startLength: match[1].length,
      endColumn,
      endLength: match[2].length,
    },
  };
}

function cueText(
  lines: string[],
  block: number[],
  first: number,
): { text: string; textStart: number; textEnd: number } {
  const textLines = block.slice(first);
  const textStart = textLines.length > 0 ? textLines[0] : block[block.length - 1] + 1;
  const textEnd = textLines.length > 0 ? textLines[textLines.length - 1] + 1 : textStart;
  return {
    text: textLines
      .map((i) => lines[i])
      .join("\n")
      .trim(),
    textStart,
    textEnd,
  };
}

function readSrt(text: string): LocatedCue[] {
  const lines = splitLines(text);
  const cues: LocatedCue[] = [];
  for (const block of blocks(lines)) {
    if (block.length < 2) continue;
    const indexText = lines[block[0]].trim();
    if (!/^\d+$/.test(indexText)) continue;
    const time = timing(lines[block[1]], SRT_TIMING, block[1]);
    if (!time) continue;
    const body = cueText(lines, block, 2);
    cues.push({
      index: Number(indexText),
      start: time.start.replace(",", ".").trim(),
      end: time.end.replace(",", ".").trim(),
      text: body.text,
      spans: { ...time.spans, textStart: body.textStart, textEnd: body.textEnd },
    });
  }
  return cues;
}

function readVtt(text: string): LocatedCue[] {
  const lines = splitLines(text);
  let from = 0;
  if (lines[0]?.replace(/^\uFEFF/, "").startsWith("WEBVTT")) {
    from = 1;
    while (from < lines.length && lines[from].includes(":")) from++;
    if (from < lines.length && lines[from].trim() === "") from++;
  }
  const cues: LocatedCue[] = [];
  for (const block of blocks(lines, from)) {
    if (block.length < 2) continue;
    const at = lines[block[0]].includes("-->") ? 0 : 1;
    const time = timing(lines[block[at]], VTT_TIMING, block[at]);
    if (!time) continue;
    const body = cueText(lines, block, at + 1);
    cues.push({
      index: cues.length + 1,
      start: time.start,
      end: time.end,
      text: body.text,
      spans: { ...time.spans, textStart: body.textStart, textEnd: body.textEnd },
    });
  }
  return cues;
}

const strip = ({ index, start, end, text }: LocatedCue): SubtitleCue => ({
  index,
  start,
  end,
  text,
});

export function parseSrt(text: string): SubtitleCue[] {
  return readSrt(text).map(strip);
}

export function parseVtt(text: string): SubtitleCue[] {
  return readVtt(text).map(strip);
}

function assText(text: string): string {
  return text
    .trim()
    .replace(/\{[^}]*\}/g, "")
    .replace(/\\[Nn]/g, "\n");
}

export function parseAss(text: string): SubtitleCue[] {
  const cues: SubtitleCue[] = [];
  let columns: string[] | null = null;
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (/^format:/i.test(line) && /start/i.test(line)) {
      columns = line
        .slice(line.indexOf(":") + 1)
        .split(",")
        .map((column) => column.trim().toLowerCase());
      continue;
    }
    if (!line.startsWith("Dialogue:")) continue;
    const fields = line.slice(line.indexOf(":") + 1).split(",");
    let start: string;
    let end: string;
    let body: string;
    if (columns) {
      const s = columns.indexOf("start");
      const e = columns.indexOf("end");
      const t = columns.indexOf("text");
      if (s < 0 || e < 0 || t < 0 || fields.length <= t) continue;
      start = fields[s];
      end = fields[e];
      body = fields.slice(t).join(",");
    } else {
      if (fields.length < 10) continue;
      start = fields[1];
      end = fields[2];
      body = fields.slice(9).join(",");
    }
    cues.push({
      index: cues.length + 1,
      start: start.trim(),
      end: end.trim(),
      text: assText(body),
    });
  }
  return cues;
}

const FRAME_RATE = 23.976;

export function frameToTime(frame: number): string {
  const seconds = frame / FRAME_RATE;
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  const rest = (seconds % 60).toFixed(3).padStart(6, "0");
  return `${String(hours).padStart(2, "0")}:${String(minutes).padStart(2, "0")}:${rest}`;
}

export function parseMicroDvd(text: string): SubtitleCue[] {
  const cues: SubtitleCue[] = [];
  for (const raw of text.split("\n")) {
    const match = /^\{(\d+)\}\{(\d+)\}(.*)$/.exec(raw.trim());
    if (!match) continue;
    cues.push({
      index: cues.length + 1,
      start: frameToTime(Number(match[1])),
      end: frameToTime(Number(match[2])),
      text: match[3].replaceAll("|", "\n").trim(),
    });
  }
  return cues;
}

export function subtitleExtension(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot < 0 ? "" : fileName.slice(dot + 1).toLowerCase();
}

export function parseSubtitles(text: string, fileName: string): SubtitleCue[] {
  switch (subtitleExtension(fileName)) {
    case "vtt":
      return parseVtt(text);
    case "ass":
    case "ssa":
      return parseAss(text);
    case "sub":
      return parseMicroDvd(text);
    default:
      return parseSrt(text);
  }
}

const srtTime = (time: string) => time.replace(".", ",");

export function serializeSrt(cues: SubtitleCue[]): string {
  return cues
    .map((cue, i) => `${i + 1}\n${srtTime(cue.start)} --> ${srtTime(cue.end)}\n${cue.text}`)
    .join("\n\n");
}

export function serializeVtt(cues: SubtitleCue[]): string {
  return [
    "WEBVTT",
    "",
    cues.map((cue, i) => `${i + 1}\n${cue.start} --> ${cue.end}\n${cue.text}`).join("\n\n"),
  ].join("\n");
}

/** Only SRT and WebVTT have writers; the other formats are shown read-only. */
export function isEditableSubtitle(fileName: string): boolean {
  const extension = subtitleExtension(fileName);
  return extension === "srt" || extension === "vtt";
}

export type CueField = "start" | "end" | "text";

/**
 * The text after changing one field of the cue at `position` (0-based, reading order) of an SRT or VTT
 * file: only that time, or that cue's text lines, change. Null when nothing changes or the file has no
 * writer.
 */
export function editSubtitleCue(
  content: string,
  fileName: string,
  position: number,
  field: CueField,
  replacement: string,
): string | null {
  const extension = subtitleExtension(fileName);
  if (!isEditableSubtitle(fileName)) return null;
  const cue = (extension === "vtt" ? readVtt(content) : readSrt(content))[position];
  if (!cue || cue[field] === replacement) return null;
  const lines = content.split("\n");
  const { spans } = cue;
  if (field === "text") {
    const cr = (line: string | undefined) => (line?.endsWith("\r") ? "\r" : "");
    const ending = cr(lines[spans.timingLine]);
    const lastEnding = spans.textEnd > spans.textStart ? cr(lines[spans.textEnd - 1]) : ending;
    // A blank line would end the cue, so none is written inside its text.
    const textLines = replacement.split(/\r?\n/).filter((line) => line.trim() !== "");
    const written = textLines.map(
      (line, i) => line + (i === textLines.length - 1 ? lastEnding : ending),
    );
    lines.splice(spans.textStart, spans.textEnd - spans.textStart, ...written);
    return lines.join("\n");
  }
  const time = extension === "srt" ? srtTime(replacement.trim()) : replacement.trim();
  const column = field === "start" ? spans.startColumn : spans.endColumn;
  const length = field === "start" ? spans.startLength : spans.endLength;
  const line = lines[spans.timingLine];
  lines[spans.timingLine] = line.slice(0, column) + time + line.slice(column + length);
  return lines.join("\n");
}
