// What the code editor cannot hold of a file's text, put back into the text it reports: the
// editor drops a leading byte-order mark, and it gives every line the one line end it chose. The
// text reported keeps the mark, and each line kept from the file, or edited in its place, keeps
// the line end it had (`LineEnds`); only lines the user added get the editor's.
import { LineEnds } from "@/viewers/shared/lineEnds";

const MARK = "\uFEFF";

export class FileForm {
  private readonly mark: boolean;
  private readonly ends: LineEnds;

  /** The form of `text`, the file's text as the tab holds it. */
  constructor(text: string) {
    this.mark = text.startsWith(MARK);
    this.ends = new LineEnds(this.mark ? text.slice(1) : text);
  }

  /** The editor's text in the file's form. */
  apply(edited: string): string {
    const body = this.ends.restore(edited);
    return this.mark && !body.startsWith(MARK) ? MARK + body : body;
  }
}
