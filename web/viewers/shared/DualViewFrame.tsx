import type { CSSProperties, ReactNode } from "react";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { HeaderDivider, ViewerHeader, type ViewerHeaderProps } from "./ViewerHeader";
import { ViewSwitch, type ViewSwitchOption } from "./ViewSwitch";

export interface DualViewFrameProps<V extends string> extends Omit<ViewerHeaderProps, "children"> {
  /** The viewer's own class on the outer column ("ini-viewer"). */
  className: string;
  style?: CSSProperties;
  /** In the preview pane: the read view alone, without header. */
  previewOnly: boolean;
  /** The read views in the switch's order; the raw view comes after them. */
  readViews: readonly ViewSwitchOption<V>[];
  /** The raw view's label; without it the header has no switch and the read view stays. */
  rawLabel?: string;
  view: V | "raw";
  onView: (view: V | "raw") => void;
  /** Header controls of the read views, before the switch and a divider. */
  controls?: ReactNode;
  /** Header controls of every view, the raw one too: after `controls`, before a divider. */
  sharedControls?: ReactNode;
  /** A document that can't be read: the header shows this at its right, the body the source. */
  failure?: ReactNode;
  /** The raw source's highlighting language. */
  rawLanguage: string;
  content: string;
  /** The read view shown. */
  children: ReactNode;
}

const withDivider = (controls: ReactNode) => (
  <>
    {controls}
    <HeaderDivider />
  </>
);

/**
 * The frame of a viewer with read views and the raw source: a header with the view switch, the
 * chosen view below it; in the preview pane the read view alone.
 */
export function DualViewFrame<V extends string>({
  className,
  style,
  previewOnly,
  readViews,
  rawLabel,
  view,
  onView,
  controls,
  sharedControls,
  failure,
  rawLanguage,
  content,
  children,
  ...header
}: DualViewFrameProps<V>) {
  const column = `${className} flex h-full min-h-0 flex-col`;
  if (previewOnly) {
    return (
      <div className={column} style={style}>
        {children}
      </div>
    );
  }
  const reading = failure === undefined && view !== "raw";
  const switchable = rawLabel !== undefined;
  let right: ReactNode;
  if (failure !== undefined) {
    right = failure;
  } else if (switchable || controls !== undefined || sharedControls !== undefined) {
    right = (
      <>
        {reading && controls !== undefined && withDivider(controls)}
        {sharedControls !== undefined && withDivider(sharedControls)}
        {switchable && (
          <ViewSwitch<V | "raw">
            options={[...readViews, { value: "raw", label: rawLabel }]}
            value={view}
            onChange={onView}
          />
        )}
      </>
    );
  }
  return (
    <div className={column} style={style}>
      <ViewerHeader {...header}>{right}</ViewerHeader>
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
