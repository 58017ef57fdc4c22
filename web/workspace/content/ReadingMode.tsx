// A document outside edit mode, or one that cannot be edited: its viewer, the print area, the
// Markdown outline, and the viewer menu a right click opens.
import { useEffect, useState, type MouseEvent, type ReactNode } from "react";
import type { ViewType } from "@/viewers/formats/fileTypeRegistry";
import type { TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { LoadedViewer } from "@/viewers/shared/LoadedViewer";
import { DocumentToc } from "@/viewers/toc/DocumentToc";
import { TocBeside } from "@/viewers/toc/TocBeside";
import type { CompareEntry } from "@/workspace/diff/compareEntry";
import { ContextMenu } from "@/workspace/shared/ContextMenu";
import { openFile, saveFile } from "@/workspace/tabs/fileTabActions";
import { FORMAT_BY_VIEW_TYPE } from "@/viewers/formats/formats";
import { DocumentViewer } from "./viewerForType";
import { buildViewerMenuItems, isPrintable } from "./viewerMenu";

export interface ReadingModeProps {
  tab: TabRecord;
  viewType: ViewType;
  shown: string;
  isEditing: boolean;
  readOnly: boolean;
  compare: CompareEntry;
}

export function ReadingMode({
  tab,
  viewType,
  shown,
  isEditing,
  readOnly,
  compare,
}: ReadingModeProps) {
  const allowScriptsByDefault = useSettingsStore((s) => s.allowScriptsByDefault);
  const tocWidth = useSettingsStore((s) => s.tocWidth);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  useEffect(() => setMenu(null), [tab.id]);

  const isDiff = tab.type === "diff";
  const openMenu = (e: MouseEvent) => {
    e.preventDefault();
    setMenu({ x: e.clientX, y: e.clientY });
  };
  const viewer = (
    <LoadedViewer fileName={tab.name} content={shown}>
      <DocumentViewer
        viewType={viewType}
        isDiff={isDiff}
        content={shown}
        fileName={tab.name}
        filePath={tab.path}
        allowScriptsByDefault={allowScriptsByDefault}
        onOpenFile={openFile}
      />
    </LoadedViewer>
  );

  const body = readOnly ? (
    <div
      className="flex min-h-0 flex-1 flex-col overflow-hidden"
      onContextMenu={isDiff || FORMAT_BY_VIEW_TYPE[viewType].menu ? openMenu : undefined}
    >
      {isPrintable(tab, viewType) ? <PrintArea>{viewer}</PrintArea> : viewer}
    </div>
  ) : (
    <TocBeside
      toc={
        viewType === "markdown" && (
          <DocumentToc content={shown} width={tocWidth} documentKey={tab.id} />
        )
      }
      onContextMenu={openMenu}
    >
      <PrintArea>{viewer}</PrintArea>
    </TocBeside>
  );

  return (
    <>
      {body}
      {menu && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          items={buildViewerMenuItems({ tab, viewType, isEditing, readOnly, compare, saveFile })}
          onClose={() => setMenu(null)}
        />
      )}
    </>
  );
}

function PrintArea({ children }: { children: ReactNode }) {
  return (
    <div id="tavin-print-content" className="min-h-0 min-w-0 flex-1 overflow-hidden">
      {children}
    </div>
  );
}
