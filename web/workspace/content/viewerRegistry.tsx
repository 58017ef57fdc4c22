// How the content panel draws each view type: the viewer its format's record names (see
// viewers/formats/formats.ts), given the props its kind takes, and its preview handing back what
// the record says. Nothing here names a format.
import { lazy, type ComponentType, type ReactNode } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import { getLanguage } from "@/viewers/formats/fileTypeRegistry";
import type { FormatRecord, FormatViewer, PreviewHands } from "@/viewers/formats/formatRecord";
import { FORMATS, type ViewType } from "@/viewers/formats/formats";
import { whenPageIdle, whenPageReady } from "@/viewers/markdown/loadAhead";
import { LoadingPlaceholder } from "@/viewers/shared/LoadingPlaceholder";
import type { ViewerProps } from "@/viewers/types";
import { extensionOf } from "@/workspace/shared/paths";
import { DocumentFrame, PlainTextView } from "./DocumentFrame";
import { loadMarkdownViewer, useMarkdownViewerModule } from "./markdownViewerLoader";
import { moduleLoader } from "./moduleLoader";

// The Markdown renderer loads ahead, once the page is idle, and runs its pipeline once, so the
// first document opened waits for neither its script nor the compiling of its code. A document
// shown before it has loaded shows the delayed placeholder meanwhile, as the lazy viewers do
// (without suspending: see moduleLoader.ts); a failed load goes to the viewer's error boundary.
function MarkdownDocument(p: ShownDocument) {
  const m = useMarkdownViewerModule();
  if (!m) return <LoadingPlaceholder />;
  return (
    <DocumentFrame markdown>
      <m.MarkdownViewer
        content={p.content}
        currentFilePath={p.filePath}
        onOpenFile={p.onOpenFile}
      />
    </DocumentFrame>
  );
}
whenPageIdle(() => void loadMarkdownViewer().then((m) => m.warmUpHere()), whenFolderShown);
// Its style sheets and the document fonts come first, as soon as the page is ready.
whenPageReady(() => void import("@/viewers/markdown/warmUpStyles").then((m) => m.warmUpStyles()));

/** Calls back once a folder's tree is shown: its Markdown files may be opened at once. */
function whenFolderShown(shown: () => void): void {
  if (useAppStore.getState().folderTree) {
    shown();
    return;
  }
  const stop = useAppStore.subscribe((s) => {
    if (!s.folderTree) return;
    stop();
    shown();
  });
}

/** What every viewer is shown with. */
export interface ShownDocument {
  content: string;
  fileName: string;
  filePath: string;
  onOpenFile: (path: string) => unknown;
}

/** Outside edit mode. */
export interface ViewInput extends ShownDocument {
  allowScriptsByDefault: boolean;
}

/** In the preview pane beside the editor. */
export interface PreviewInput extends ShownDocument {
  allowScripts: boolean;
  onChange: (content: string) => void;
  onToolbarControls: (controls: ReactNode | null) => void;
}

export type { PreviewHands } from "@/viewers/formats/formatRecord";

export interface ViewerRender {
  /** The viewer outside edit mode. */
  view: (p: ViewInput) => ReactNode;
  /** The rendered view beside the editor; absent for types that have none. */
  preview?: { hands: PreviewHands; render: (p: PreviewInput) => ReactNode };
}

/**
 * The viewer a record names as a component. One that loads ahead starts loading with the
 * workspace and is drawn as soon as it is there, without suspending (see moduleLoader.ts); the
 * others load on first use, behind the viewer's placeholder.
 */
function component<P extends object>(load: () => Promise<ComponentType<P>>, ahead?: true) {
  if (!ahead) return lazy(() => load().then((Viewer) => ({ default: Viewer })));
  const loader = moduleLoader(load);
  loader.load().catch(() => undefined);
  return function LoadedAhead(props: P) {
    const Viewer = loader.useModule();
    return Viewer ? <Viewer {...props} /> : <LoadingPlaceholder />;
  };
}

type Draw = {
  view: (p: ViewInput) => ReactNode;
  preview?: (p: PreviewInput, hands: PreviewHands) => ReactNode;
};

/** The text's props in the preview pane, as far as `hands` lets the viewer change things. */
function previewProps(p: PreviewInput, hands: PreviewHands): ViewerProps {
  return {
    content: p.content,
    fileName: p.fileName,
    previewOnly: true,
    onChange: hands === "nothing" ? undefined : p.onChange,
    onToolbarControls: hands === "edits and toolbar" ? p.onToolbarControls : undefined,
  };
}

/** How a viewer of each kind of props is drawn, outside edit mode and in the preview. */
function draw(viewer: FormatViewer): Draw {
  switch (viewer.props) {
    case "text": {
      const Viewer = component(viewer.load, viewer.ahead);
      return {
        view: (p) => <Viewer content={p.content} fileName={p.fileName} />,
        preview: (p, hands) => <Viewer {...previewProps(p, hands)} />,
      };
    }
    case "markup": {
      // Its links open files in tabs.
      const Viewer = component(viewer.load, viewer.ahead);
      return {
        view: (p) => <Viewer content={p.content} fileName={p.fileName} onOpenFile={p.onOpenFile} />,
        preview: (p, hands) => <Viewer {...previewProps(p, hands)} onOpenFile={p.onOpenFile} />,
      };
    }
    case "source": {
      // The file's bytes, handed over as a data URL.
      const Viewer = component(viewer.load, viewer.ahead);
      return { view: (p) => <Viewer src={p.content} fileName={p.fileName} /> };
    }
    case "html": {
      const Viewer = component(viewer.load, viewer.ahead);
      return {
        view: (p) => (
          <Viewer
            content={p.content}
            fileName={p.fileName}
            defaultAllowScripts={p.allowScriptsByDefault}
          />
        ),
        preview: (p) => (
          <Viewer
            content={p.content}
            fileName={p.fileName}
            previewOnly
            allowScripts={p.allowScripts}
          />
        ),
      };
    }
    case "code": {
      const Viewer = component(viewer.load, viewer.ahead);
      return {
        view: (p) => (
          <Viewer
            content={p.content}
            fileName={p.fileName}
            language={getLanguage(p.fileName, extensionOf(p.fileName))}
          />
        ),
      };
    }
    case "markdown": {
      const markdown = (p: ShownDocument) => <MarkdownDocument {...p} />;
      return { view: markdown, preview: markdown };
    }
    case "plain":
      return { view: (p) => <PlainTextView content={p.content} /> };
  }
}

function render(record: FormatRecord): ViewerRender {
  const { view, preview } = draw(record.viewer);
  const hands = record.preview;
  if (hands && !preview) throw new Error(`the ${record.viewType} viewer has no preview`);
  return {
    view,
    preview: hands && preview ? { hands, render: (p) => preview(p, hands) } : undefined,
  };
}

export const VIEWERS: Readonly<Record<ViewType, ViewerRender>> = Object.fromEntries(
  FORMATS.map((f) => [f.viewType, render(f)]),
) as unknown as Record<ViewType, ViewerRender>;

/** Whether the type has a rendered view beside the editor. */
export function hasPreviewMode(viewType: ViewType): boolean {
  return VIEWERS[viewType].preview !== undefined;
}
