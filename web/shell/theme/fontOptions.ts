// The font choices of the settings dialog. "custom" has no value: the user types a list.

export interface FontOption {
  id: string;
  label: string;
  value: string;
}

export const uiFontOptions: FontOption[] = [
  { id: "inter", label: "Inter", value: "Inter, system-ui, -apple-system, sans-serif" },
  {
    id: "system",
    label: "System UI",
    value: "system-ui, -apple-system, BlinkMacSystemFont, 'Segoe UI', sans-serif",
  },
  { id: "segoe", label: "Segoe UI", value: "'Segoe UI', Tahoma, Geneva, Verdana, sans-serif" },
  { id: "roboto", label: "Roboto", value: "'Roboto', 'Helvetica Neue', Arial, sans-serif" },
  {
    id: "open-sans",
    label: "Open Sans",
    value: "'Open Sans', 'Helvetica Neue', Arial, sans-serif",
  },
  { id: "lato", label: "Lato", value: "'Lato', 'Helvetica Neue', Arial, sans-serif" },
  { id: "nunito", label: "Nunito", value: "'Nunito', system-ui, sans-serif" },
  { id: "poppins", label: "Poppins", value: "'Poppins', system-ui, sans-serif" },
  { id: "helvetica", label: "Helvetica", value: "'Helvetica Neue', Helvetica, Arial, sans-serif" },
  { id: "arial", label: "Arial", value: "Arial, Helvetica, sans-serif" },
  { id: "verdana", label: "Verdana", value: "Verdana, Geneva, sans-serif" },
  { id: "georgia", label: "Georgia", value: "Georgia, 'Times New Roman', serif" },
  { id: "times", label: "Times New Roman", value: "'Times New Roman', Times, serif" },
  { id: "merriweather", label: "Merriweather", value: "'Merriweather', Georgia, serif" },
  {
    id: "libre-baskerville",
    label: "Libre Baskerville",
    value: "'Libre Baskerville', Georgia, serif",
  },
  { id: "custom", label: "Custom...", value: "" },
];

export const monoFontOptions: FontOption[] = [
  {
    id: "system-mono",
    label: "System Mono",
    value: "ui-monospace, SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace",
  },
  { id: "consolas", label: "Consolas", value: "'Consolas', 'Monaco', 'Courier New', monospace" },
  {
    id: "fira-code",
    label: "Fira Code",
    value: "'Fira Code', ui-monospace, SFMono-Regular, monospace",
  },
  {
    id: "jetbrains-mono",
    label: "JetBrains Mono",
    value: "'JetBrains Mono', ui-monospace, SFMono-Regular, monospace",
  },
  {
    id: "source-code-pro",
    label: "Source Code Pro",
    value: "'Source Code Pro', ui-monospace, SFMono-Regular, monospace",
  },
  {
    id: "cascadia-code",
    label: "Cascadia Code",
    value: "'Cascadia Code', 'Cascadia Mono', ui-monospace, monospace",
  },
  {
    id: "ibm-plex-mono",
    label: "IBM Plex Mono",
    value: "'IBM Plex Mono', ui-monospace, SFMono-Regular, monospace",
  },
  {
    id: "ubuntu-mono",
    label: "Ubuntu Mono",
    value: "'Ubuntu Mono', ui-monospace, Consolas, monospace",
  },
  {
    id: "roboto-mono",
    label: "Roboto Mono",
    value: "'Roboto Mono', ui-monospace, SFMono-Regular, monospace",
  },
  {
    id: "inconsolata",
    label: "Inconsolata",
    value: "'Inconsolata', ui-monospace, SFMono-Regular, monospace",
  },
  { id: "courier-new", label: "Courier New", value: "'Courier New', Courier, monospace" },
  { id: "custom", label: "Custom...", value: "" },
];
