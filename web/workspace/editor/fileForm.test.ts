import { FileForm } from "./fileForm";

/** What the editor makes of a file's text: no mark, every line end the one it chose. */
function inEditor(text: string, eol: string): string {
  return text.replace(/^\uFEFF/, "").replace(/\r\n|\r|\n/g, eol);
}

describe("FileForm", () => {
  it.each([
    // name, file, the editor's line end, the edit in the editor's text, the file saved
    ["a mark is kept", "\uFEFFone\ntwo\n", "\n", (t: string) => "x" + t, "\uFEFFxone\ntwo\n"],
    [
      "mixed ends stay where no line changed, and on a line typed into",
      "a\r\nb\nc\r\n",
      "\r\n",
      (t: string) => t.replace("b", "bX"),
      "a\r\nbX\nc\r\n",
    ],
    [
      "a line split in two gives both parts its end",
      "a\r\nbc\nd\r\n",
      "\r\n",
      (t: string) => t.replace("bc", "b\r\nc"),
      "a\r\nb\nc\nd\r\n",
    ],
    [
      "a line joined to the next keeps the later end",
      "a\nb\r\nc\n",
      "\n",
      (t: string) => t.replace("a\nb", "ab"),
      "ab\r\nc\n",
    ],
    [
      "an added line takes the editor's end",
      "a\r\nb\nc",
      "\r\n",
      (t: string) => t.replace("b\r\n", "b\r\nnew\r\n"),
      "a\r\nb\nnew\r\nc",
    ],
    [
      "lone carriage returns come back as they were",
      "one\rtwo\rthree",
      "\n",
      (t: string) => t.replace("two", "2"),
      "one\r2\rthree",
    ],
    [
      "a final line end added at the end takes the editor's",
      "\uFEFFa\r\nb\nc",
      "\r\n",
      (t: string) => t + "\r\n",
      "\uFEFFa\r\nb\nc\r\n",
    ],
    [
      "one kind of line end is left as the editor has it",
      "a\r\nb\r\n",
      "\r\n",
      (t: string) => t + "z",
      "a\r\nb\r\nz",
    ],
  ])("%s", (_name, file, eol, edit, saved) => {
    const form = new FileForm(file);
    expect(form.apply(inEditor(file, eol))).toBe(file);
    expect(form.apply(edit(inEditor(file, eol)))).toBe(saved);
  });

  it("gives back a large file without mixed ends as the editor has it", () => {
    const text = "line\n".repeat(200000);
    expect(new FileForm(text).apply(text)).toBe(text);
  });
});
