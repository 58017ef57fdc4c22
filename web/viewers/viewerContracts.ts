// The properties of the viewers that are handed the file's bytes rather than its text.

export interface SourceViewerProps {
  /** The file as a data URL. */
  src: string;
  fileName: string;
}
