// The parts one window's workspace store is composed of, and the shape each part is built with.
import type { StateCreator } from "zustand";
import type { ClosedTabsActions, ClosedTabsData } from "./closedTabsSlice";
import type { EditActions, EditData } from "./editSlice";
import type { LayoutActions, LayoutData } from "./layoutSlice";
import type { LeavingActions } from "./leavingSlice";
import type { SearchActions, SearchData } from "./searchSlice";
import type { StatusActions, StatusData } from "./statusSlice";
import type { TabsActions, TabsData } from "./tabsSlice";
import type { TreeActions, TreeData } from "./treeSlice";

export type AppData = TreeData &
  TabsData &
  EditData &
  ClosedTabsData &
  StatusData &
  LayoutData &
  SearchData;

export type AppActions = TreeActions &
  TabsActions &
  EditActions &
  ClosedTabsActions &
  StatusActions &
  LayoutActions &
  SearchActions &
  LeavingActions;

export type AppState = AppData & AppActions;

/** One part of the store: it sees and may change the whole workspace, and adds its own fields. */
export type AppSlice<T> = StateCreator<AppState, [["zustand/persist", unknown]], [], T>;
