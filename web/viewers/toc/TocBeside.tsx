// A document with its outline beside it, on the side the settings name, and the outline's handle.
import { useRef, type MouseEvent, type ReactNode } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { TocResizeHandle } from "./TocResizeHandle";

export function TocBeside({
  toc,
  onContextMenu,
  children,
}: {
  /** The outline; without one the document stands alone. */
  toc: ReactNode;
  onContextMenu?: (e: MouseEvent) => void;
  children: ReactNode;
}) {
  const s = useSettingsStore(
    useShallow((st) => ({
      side: st.tocPosition,
      visible: st.tocVisible,
      setTocWidth: st.setTocWidth,
    })),
  );
  const bodyRef = useRef<HTMLDivElement | null>(null);
  const handle = toc && s.visible && (
    <TocResizeHandle side={s.side} bodyRef={bodyRef} onWidth={s.setTocWidth} />
  );
  return (
    <div ref={bodyRef} className="flex min-h-0 flex-1" onContextMenu={onContextMenu}>
      {s.side === "left" && toc}
      {s.side === "left" && handle}
      {children}
      {s.side === "right" && handle}
      {s.side === "right" && toc}
    </div>
  );
}
