// The viewer of a document, in the preview pane of edit mode and outside it, as the registry says.
import type { ReactNode } from "react";
import type { ViewType } from "@/viewers/formats/fileTypeRegistry";
import { lazyViewerLoaders as L } from "./lazyViewerLoaders";
import { VIEWERS, type PreviewInput, type ViewInput } from "./viewerRegistry";

export interface PreviewProps extends PreviewInput {
  viewType: ViewType;
}

/** The rendered view beside the editor; null for types that have none. */
export function PreviewViewer({ viewType, ...input }: PreviewProps): ReactNode {
  return VIEWERS[viewType].preview?.render(input) ?? null;
}

export interface DocumentViewerProps extends ViewInput {
  viewType: ViewType;
  isDiff: boolean;
}

/** The viewer outside edit mode, and for tabs that cannot be edited. */
export function DocumentViewer({ viewType, isDiff, ...input }: DocumentViewerProps): ReactNode {
  if (isDiff) return <L.DiffViewer content={input.content} fileName={input.fileName} />;
  return VIEWERS[viewType].view(input);
}
