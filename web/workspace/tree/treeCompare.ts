// Comparing two files from the tree: the first pick opens a pending compare tab, the second
// turns it into the comparison. The tree keeps this state apart from the viewer menu's.
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore } from "@/shell/stores/appStore";

export interface CompareSide {
  path: string;
  name: string;
}

export interface TreeCompareState {
  source: CompareSide | null;
  pendingTabId: string | null;
}

/** The compare record a diff tab holds, keys in this order. */
export function diffTabContent(
  original: CompareSide & { content: string },
  modified: (CompareSide & { content: string }) | null,
): string {
  return JSON.stringify({
    originalPath: original.path,
    originalName: original.name,
    originalContent: original.content,
    modifiedPath: modified?.path ?? null,
    modifiedName: modified?.name ?? null,
    modifiedContent: modified?.content ?? null,
  });
}

const read = (path: string) => invokeCommand<string>("read_file_content", { path });

function showDiffTab(pendingTabId: string | null, id: string, name: string, content: string) {
  const store = useAppStore.getState();
  if (pendingTabId !== null && store.tabs.some((t) => t.id === pendingTabId)) {
    store.updateDiffTab(pendingTabId, id, name, content);
  } else {
    store.openDiffTab(id, name, content);
  }
}

export async function selectForCompare(
  state: TreeCompareState,
  side: CompareSide,
): Promise<TreeCompareState> {
  try {
    const content = await read(side.path);
    const id = `diff-pending:${side.path}`;
    showDiffTab(
      state.pendingTabId,
      id,
      `${side.name} ↔ ...`,
      diffTabContent({ ...side, content }, null),
    );
    return { source: side, pendingTabId: id };
  } catch (error) {
    console.error("Error selecting for compare:", error);
    return state;
  }
}

export async function compareWith(
  state: TreeCompareState,
  target: CompareSide,
): Promise<TreeCompareState> {
  const source = state.source;
  if (!source) return state;
  try {
    const original = await read(source.path);
    const modified = await read(target.path);
    const id = `diff:${source.path}:${target.path}`;
    showDiffTab(
      state.pendingTabId,
      id,
      `${source.name} ↔ ${target.name}`,
      diffTabContent({ ...source, content: original }, { ...target, content: modified }),
    );
    return { source: null, pendingTabId: null };
  } catch (error) {
    console.error("Error opening diff:", error);
    return state;
  }
}
