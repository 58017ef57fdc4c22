/** The text after the last "/" or "\", or "Project" when that is empty. */
export function folderName(path: string): string {
  const name = path.split(/[/\\]/).pop() ?? "";
  return name === "" ? "Project" : name;
}
