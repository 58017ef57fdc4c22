// The parts of the effective theme the viewers use. Kept behind one hook, like the settings;
// until the theme engine is wired in, the diagram theme is mermaid's own default.
export interface ViewerTheme {
  mermaidTheme: string;
}

export function useViewerTheme(): ViewerTheme {
  return { mermaidTheme: "default" };
}
