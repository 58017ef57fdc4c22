// The tree's and tabs' six pack icons come from the theme engine's icon style packs.
import {
  getIconStylePack,
  type IconDrawing,
  type IconStylePack,
} from "@/shell/theme/iconStylePacks";
import { useSettingsStore } from "@/shell/stores/settingsStore";

export type PackIcon = IconDrawing;
export type WorkspaceIconPack = IconStylePack;

/** The pack of an `iconStylePack` id; unknown ids fall back to the default pack. */
export function iconPackFor(id: string): WorkspaceIconPack {
  return getIconStylePack(id);
}

export function useIconPack(): WorkspaceIconPack {
  const id = useSettingsStore((s) => s.iconStylePack);
  return iconPackFor(id);
}
