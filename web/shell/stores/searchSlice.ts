// The query handed to the search tab when it is opened from elsewhere.
import type { AppSlice } from "./appSlice";
import { SEARCH_TAB_ID } from "./tabRecord";
import { openSpecial } from "./tabsSlice";

export interface SearchData {
  /** The search panel takes it and clears it. */
  pendingSearchQuery: string | null;
}

export interface SearchActions {
  openSearchTabWithQuery: (query: string) => void;
  clearPendingSearchQuery: () => void;
}

export function initialSearchData(): SearchData {
  return { pendingSearchQuery: null };
}

export const createSearchSlice: AppSlice<SearchData & SearchActions> = (set) => ({
  ...initialSearchData(),

  openSearchTabWithQuery: (query) =>
    set((s) => ({ ...openSpecial(s, SEARCH_TAB_ID, "search"), pendingSearchQuery: query })),
  clearPendingSearchQuery: () => set({ pendingSearchQuery: null }),
});
