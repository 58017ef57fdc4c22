import type { ReactNode } from "react";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { HeaderDivider, ViewerHeader, type ViewerHeaderProps } from "./ViewerHeader";
import { ViewSwitch } from "./ViewSwitch";

export interface DualViewFrameProps<V extends string> extends Omit<ViewerHeaderProps, "children"> {
  /** The viewer's own class on the outer column ("ini-viewer"). */
  className: string;
  /** In the preview pane: the read view alone, without header. */
  previewOnly: boolean;
  /** The read view's value and label, then the raw view's label. */
  readView: { value: V; label: string };
  rawLabel: string;
  view: V | "raw";
  onView: (view: V | "raw") => void;
  /** Header controls of the read view, before the switch and a divider. */
  controls?: ReactNode;
  /** The raw source's highlighting language. */
  rawLanguage: string;
  content: string;
  /** The read view. */
  children: ReactNode;
}

/**
 * The frame of a viewer with a read view and the raw source: a header with the view switch, the
 * read view or the source below it; in the preview pane the read view alone.
 */
export function DualViewFrame<V extends string>({
  className,
  previewOnly,
  readView,
  rawLabel,
  view,
  onView,
  controls,
  rawLanguage,
  content,
  children,
  ...header
}: DualViewFrameProps<V>) {
  const column = `${className} flex h-full min-h-0 flex-col`;
  if (previewOnly) return <div className={column}>{children}</div>;
  const reading = view !== "raw";
  return (
    <div className={column}>
      <ViewerHeader {...header}>
        {reading && controls !== undefined && (
          <>
            {controls}
            <HeaderDivider />
          </>
        )}
        <ViewSwitch<V | "raw">
          options={[readView, { value: "raw", label: rawLabel }]}
          value={view}
          onChange={onView}
        />
      </ViewerHeader>
      {reading ? (
        children
      ) : (
        <LazyCodeViewer
          content={content}
          language={rawLanguage}
          fileName={header.fileName}
          hideHeader
        />
      )}
    </div>
  );
}
