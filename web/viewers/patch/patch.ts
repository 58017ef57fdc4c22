export interface PatchLine {
  type: "header" | "add" | "del" | "context";
  content: string;
  oldLine?: number;
  newLine?: number;
}

export interface PatchHunk {
  header: string;
  lines: PatchLine[];
}

export interface PatchFile {
  oldName: string;
  newName: string;
  hunks: PatchHunk[];
  additions: number;
  deletions: number;
}

const HUNK_HEADER = /^@@\s+-(\d+)(?:,\d+)?\s+\+(\d+)(?:,\d+)?\s+@@/;

function fileName(rest: string): string {
  const name = rest.replace(/^[ab]\//, "");
  const tab = name.indexOf("\t");
  return tab < 0 ? name : name.slice(0, tab);
}

export function parsePatch(text: string): PatchFile[] {
  const files: PatchFile[] = [];
  let file: PatchFile | null = null;
  let hunk: PatchHunk | null = null;
  let oldLine = 0;
  let newLine = 0;
  const closeHunk = () => {
    if (hunk && file) file.hunks.push(hunk);
    hunk = null;
  };
  const closeFile = () => {
    closeHunk();
    if (file) files.push(file);
    file = null;
  };
  const openFile = (): PatchFile => {
    file = { oldName: "", newName: "", hunks: [], additions: 0, deletions: 0 };
    return file;
  };

  const lines = text.split("\n");
  // A final line feed ends the last line; it does not start an empty context line.
  if (lines.length > 1 && lines[lines.length - 1] === "") lines.pop();
  for (const line of lines) {
    if (line.startsWith("diff ") || line.startsWith("Index: ")) {
      closeFile();
      openFile();
      continue;
    }
    if (line.startsWith("--- ") || line.startsWith("+++ ")) {
      const current: PatchFile = file ?? openFile();
      if (line.startsWith("--- ")) current.oldName = fileName(line.slice(4));
      else current.newName = fileName(line.slice(4));
      continue;
    }
    const header = HUNK_HEADER.exec(line);
    if (header) {
      closeHunk();
      if (!file) openFile();
      hunk = { header: line, lines: [{ type: "header", content: line }] };
      oldLine = Number(header[1]);
      newLine = Number(header[2]);
      continue;
    }
    if (!hunk || !file) continue;
    const open: PatchHunk = hunk;
    const current: PatchFile = file;
    if (line.startsWith("+")) {
      open.lines.push({ type: "add", content: line.slice(1), newLine: newLine++ });
      current.additions++;
    } else if (line.startsWith("-")) {
      open.lines.push({ type: "del", content: line.slice(1), oldLine: oldLine++ });
      current.deletions++;
    } else if (line.startsWith(" ") || line === "") {
      open.lines.push({
        type: "context",
        content: line.slice(1),
        oldLine: oldLine++,
        newLine: newLine++,
      });
    }
  }
  closeFile();
  return files;
}
