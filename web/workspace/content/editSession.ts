// What edit mode keeps for the panel's life, across tabs and edit sessions: the editor's share of
// split view, and the HTML preview's script permission, which starts from the setting once.
import { useState } from "react";
import { useSettingsStore } from "@/shell/stores/settingsStore";

export interface EditSession {
  splitRatio: number;
  setSplitRatio: (ratio: number) => void;
  allowScripts: boolean;
  setAllowScripts: (allow: boolean) => void;
}

export function useEditSession(): EditSession {
  const [splitRatio, setSplitRatio] = useState(0.5);
  const [allowScripts, setAllowScripts] = useState(
    () => useSettingsStore.getState().allowScriptsByDefault,
  );
  return { splitRatio, setSplitRatio, allowScripts, setAllowScripts };
}
