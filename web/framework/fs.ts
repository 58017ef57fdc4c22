// File access of the file plugin (settings import and export).
import { invoke } from "./index";

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export function readTextFile(path: string): Promise<string> {
  return invoke<string>("plugin:fs|read_text_file", { path });
}

export function writeTextFile(path: string, contents: string): Promise<void> {
  return invoke("plugin:fs|write_text_file", { path, contents });
}

export function readDir(path: string): Promise<DirEntry[]> {
  return invoke<DirEntry[]>("plugin:fs|read_dir", { path });
}

export function exists(path: string): Promise<boolean> {
  return invoke<boolean>("plugin:fs|exists", { path });
}

export function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke("plugin:fs|mkdir", { path, options });
}
