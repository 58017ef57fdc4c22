// Native dialogs. Each resolves when the dialog closes.
import { invoke } from "./index";

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
  directory?: boolean;
  multiple?: boolean;
}

export interface SaveDialogOptions {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
}

export type MessageKind = "info" | "warning" | "error";

export interface MessageDialogOptions {
  title?: string;
  kind?: MessageKind;
  okLabel?: string;
  cancelLabel?: string;
}

/** The chosen path (a list with `multiple`), or null when cancelled. */
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>("plugin:dialog|open", { options });
}

/** The chosen path, or null when cancelled. */
export function save(options: SaveDialogOptions = {}): Promise<string | null> {
  return invoke<string | null>("plugin:dialog|save", { options });
}

export function message(text: string, options: MessageDialogOptions = {}): Promise<void> {
  return invoke("plugin:dialog|message", { message: text, ...options });
}

/** Yes / No. */
export function ask(text: string, options: MessageDialogOptions = {}): Promise<boolean> {
  return invoke<boolean>("plugin:dialog|ask", { message: text, ...options });
}

/** OK / Cancel. */
export function confirm(text: string, options: MessageDialogOptions = {}): Promise<boolean> {
  return invoke<boolean>("plugin:dialog|confirm", { message: text, ...options });
}
