import {
  editSubtitleCue,
  frameToTime,
  parseAss,
  parseMicroDvd,
  parseSrt,
  parseSubtitles,
  parseVtt,
  serializeSrt,
  serializeVtt,
} from "./subtitles";

const srt = "1\n00:00:01,500 --> 00:00:03,000\nHello\nworld\n\n2\n00:00:04,000 --> 00:00:05\nBye\n";

describe("subtitle readers", () => {
  it("reads SRT cues and stores times with a full stop", () => {
    expect(parseSrt(srt)).toEqual([
      { index: 1, start: "00:00:01.500", end: "00:00:03.000", text: "Hello\nworld" },
      { index: 2, start: "00:00:04.000", end: "00:00:05", text: "Bye" },
    ]);
  });

  it.each([
    ["x\n00:00:01,000 --> 00:00:02,000\nno index", 0],
    ["1\nno timing\ntext", 0],
    ["1", 0],
    ["\n\n  1\n00:00:01,000-->00:00:02,000\n\n\n\n2\n00:00:03.000 --> 00:00:04.000\nb", 2],
  ])("skips broken SRT blocks in %j", (text, count) => {
    expect(parseSrt(text)).toHaveLength(count);
  });

  it("reads CRLF files without carriage returns in the text", () => {
    expect(parseSrt(srt.replaceAll("\n", "\r\n"))[0].text).toBe("Hello\nworld");
  });

  it("reads VTT with header lines, identifiers and cue settings", () => {
    const vtt =
      "WEBVTT - title\nKind: captions\n\nintro\n00:01.000 --> 00:02.500 align:start\nHi\n\n00:00:03.000 --> 00:00:04.000\nThere\n";
    expect(parseVtt(vtt)).toEqual([
      { index: 1, start: "00:01.000", end: "00:02.500", text: "Hi" },
      { index: 2, start: "00:00:03.000", end: "00:00:04.000", text: "There" },
    ]);
  });

  it("reads ASS dialogue by its Format line, keeping commas of the text", () => {
    const ass = [
      "[V4+ Styles]",
      "Format: Name, Fontname",
      "[Events]",
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
      "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1}Hello{\\i0}, you\\Nthere",
      "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,skip",
    ].join("\n");
    expect(parseAss(ass)).toEqual([
      { index: 1, start: "0:00:01.00", end: "0:00:02.00", text: "Hello, you\nthere" },
    ]);
  });

  it("reads ASS dialogue without a Format line only with ten fields", () => {
    expect(parseAss("Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,a,b\nDialogue: 0,1,2,3")).toEqual([
      { index: 1, start: "0:00:01.00", end: "0:00:02.00", text: "a,b" },
    ]);
  });

  it.each([
    [24, "00:00:01.001"],
    [0, "00:00:00.000"],
    [23976 * 5, "01:23:20.000"],
  ])("turns frame %i into %s", (frame, time) => {
    expect(frameToTime(frame)).toBe(time);
  });

  it("reads MicroDVD lines", () => {
    expect(parseMicroDvd("{24}{48}One|Two\njunk")).toEqual([
      { index: 1, start: "00:00:01.001", end: "00:00:02.002", text: "One\nTwo" },
    ]);
  });

  it.each([
    ["a.VTT", 1],
    ["a.srt", 0],
    ["a.sub", 0],
    ["noext", 0],
  ])("chooses the reader by the extension of %s", (name, count) => {
    expect(parseSubtitles("WEBVTT\n\n00:01.000 --> 00:02.000\nx", name)).toHaveLength(count);
  });
});

describe("subtitle writers", () => {
  const cues = parseSrt(srt);

  it("writes SRT with commas and positional numbers", () => {
    expect(serializeSrt(cues)).toBe(
      "1\n00:00:01,500 --> 00:00:03,000\nHello\nworld\n\n2\n00:00:04,000 --> 00:00:05\nBye",
    );
  });

  it("writes VTT with its header", () => {
    expect(serializeVtt(cues)).toBe(
      "WEBVTT\n\n1\n00:00:01.500 --> 00:00:03.000\nHello\nworld\n\n2\n00:00:04.000 --> 00:00:05\nBye",
    );
  });
});

describe("editSubtitleCue", () => {
  it.each([
    [0, "start", "00:00:02.000", srt.replace("00:00:01,500", "00:00:02,000")],
    [1, "end", "00:00:06.000", srt.replace("00:00:05", "00:00:06,000")],
    [0, "text", "Hi", srt.replace("Hello\nworld", "Hi")],
    [1, "text", "A\n\nB", srt.replace("Bye", "A\nB")],
  ] as const)("changes only cue %i's %s in SRT", (position, field, value, expected) => {
    expect(editSubtitleCue(srt, "a.srt", position, field, value)).toBe(expected);
  });

  it("keeps identifiers, settings, header and CRLF line ends of VTT", () => {
    const vtt =
      "WEBVTT\r\nKind: captions\r\n\r\nintro\r\n00:01.000 --> 00:02.500 align:start\r\nHi\r\n";
    expect(editSubtitleCue(vtt, "a.vtt", 0, "end", "00:03.000")).toBe(
      vtt.replace("00:02.500", "00:03.000"),
    );
    expect(editSubtitleCue(vtt, "a.vtt", 0, "text", "One\nTwo")).toBe(
      vtt.replace("Hi\r\n", "One\r\nTwo\r\n"),
    );
  });

  it("writes nothing for unchanged fields and for formats without a writer", () => {
    expect(editSubtitleCue(srt, "a.srt", 0, "start", "00:00:01.500")).toBeNull();
    const ass = "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,a";
    expect(editSubtitleCue(ass, "a.ass", 0, "text", "b")).toBeNull();
  });
});
