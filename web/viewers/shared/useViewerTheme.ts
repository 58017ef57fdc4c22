// The parts of the effective theme the viewers use. Kept behind one hook, like the settings.
import { useEffectiveTheme } from "@/shell/theme/useEffectiveTheme";

export interface ViewerTheme {
  mermaidTheme: string;
}

export function useViewerTheme(): ViewerTheme {
  return { mermaidTheme: useEffectiveTheme()?.mermaidTheme ?? "default" };
}
