import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { HeaderDivider, ViewerHeader } from "../shared/ViewerHeader";
import { ViewSwitch } from "../shared/ViewSwitch";
import { frameSandbox, readScrollbarColours, withScrollbarStyle } from "./frameDocument";

export interface HtmlViewerProps {
  content: string;
  fileName: string;
  previewOnly?: boolean;
  /** The preview pane's script permission (used only with previewOnly). */
  allowScripts?: boolean;
  /** The initial state of the viewer's own script switch. */
  defaultAllowScripts?: boolean;
}

type Mode = "preview" | "split" | "code";

/** An HTML file in a sandboxed frame beside its source. */
export function HtmlViewer({
  content,
  fileName,
  previewOnly = false,
  allowScripts = false,
  defaultAllowScripts = false,
}: HtmlViewerProps) {
  const { t } = useTranslation("viewers");
  const [mode, setMode] = useState<Mode>("split");
  const [scriptSwitch, setScriptSwitch] = useState(defaultAllowScripts);
  // The theme's colours at the time the text last changed.
  const doc = useMemo(() => withScrollbarStyle(content, readScrollbarColours()), [content]);
  const scripts = previewOnly ? allowScripts : scriptSwitch;

  const frame = (
    <iframe
      // A frame's sandbox applies at load, so a change of permission loads it anew.
      key={scripts ? "scripts" : "no-scripts"}
      className="html-frame h-full w-full border-0 bg-white"
      srcDoc={doc}
      title={fileName}
      sandbox={frameSandbox(scripts)}
    />
  );

  if (previewOnly) return <div className="html-viewer h-full">{frame}</div>;

  const source = (
    <LazyCodeViewer content={content} language="html" fileName={fileName} hideHeader />
  );
  return (
    <div className="html-viewer flex h-full min-h-0 flex-col">
      <ViewerHeader label="HTML" fileName={fileName}>
        <label className="flex cursor-pointer items-center gap-1 text-xs text-[var(--theme-text-secondary)]">
          <input
            type="checkbox"
            checked={scriptSwitch}
            onChange={(e) => setScriptSwitch(e.target.checked)}
          />
          {t("viewers.html.allowScripts")}
        </label>
        <HeaderDivider />
        <ViewSwitch
          value={mode}
          onChange={setMode}
          options={[
            { value: "preview", label: t("viewers.html.preview") },
            { value: "split", label: t("viewers.html.splitView") },
            { value: "code", label: t("viewers.html.code") },
          ]}
        />
      </ViewerHeader>
      <div className="flex min-h-0 flex-1">
        {mode !== "preview" && (
          <div
            className={
              "flex min-h-0 min-w-0 flex-col " +
              (mode === "split" ? "w-1/2 border-r border-[var(--theme-border-primary)]" : "w-full")
            }
          >
            {source}
          </div>
        )}
        {mode !== "code" && <div className={mode === "split" ? "w-1/2" : "w-full"}>{frame}</div>}
      </div>
    </div>
  );
}
