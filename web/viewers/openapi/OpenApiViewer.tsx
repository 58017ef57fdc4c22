import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { editJsonValue, renameJsonKey } from "../json/jsonEdit";
import { DualViewFrame } from "../shared/DualViewFrame";
import { useViewerSettings } from "../shared/useViewerSettings";
import { toDataTreeNode, type DataTreeNode } from "../structured/dataTree";
import type { DataPath } from "../structured/dataTree";
import { StructuredDataViewer } from "../structured/StructuredDataViewer";
import type { ViewerProps } from "../types";
import { editYamlValue, renameYamlKey } from "../yaml/yamlEdit";
import { endpointKey, formatExtension, parseDocument, type ApiDescription } from "./apiDescription";
import { EndpointDetail } from "./EndpointDetail";
import { InfoPanel } from "./InfoPanel";
import { parseApiDescriptionCached } from "./descriptionCache";
import { filterTags } from "./search";
import { TagList } from "./TagList";

type ApiView = "api" | "tree" | "raw";

function parseOrNull(content: string, fileName: string): ApiDescription | null {
  try {
    return parseApiDescriptionCached(content, fileName);
  } catch {
    return null;
  }
}

function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** The unresolved document as a data tree: the root's children. */
function documentTree(
  content: string,
  fileName: string,
): { data: DataTreeNode[]; error: string | null } {
  try {
    return {
      data: toDataTreeNode("root", parseDocument(content, fileName)).children ?? [],
      error: null,
    };
  } catch (error) {
    return { data: [], error: errorMessage(error) };
  }
}

function ApiView({
  api,
  previewOnly,
  search,
  selectedKey,
  onSelect,
  expandedTags,
  onToggleTag,
}: {
  api: ApiDescription;
  previewOnly: boolean;
  search: string;
  selectedKey: string | null;
  onSelect: (key: string) => void;
  expandedTags: ReadonlySet<string>;
  onToggleTag: (name: string) => void;
}) {
  const { t } = useTranslation("viewers");
  const tags = useMemo(() => filterTags(api.tags, search), [api, search]);
  const selected = api.endpoints.find((e) => endpointKey(e) === selectedKey);
  const query = search.trim();
  return (
    <div className="openapi-api-view flex min-h-0 flex-1">
      <div
        className={
          "openapi-sidebar shrink-0 overflow-auto border-r border-[var(--theme-border-primary)] " +
          (previewOnly ? "w-64" : "w-96")
        }
      >
        {api.endpoints.length === 0 ? (
          // A description of webhooks or components alone: say so rather than list nothing.
          <div className="openapi-no-paths p-4 text-sm text-[var(--theme-text-muted)]">
            {t("viewers.openapi.noPaths")}
          </div>
        ) : query !== "" && tags.length === 0 ? (
          <div className="openapi-no-results p-4 text-sm text-[var(--theme-text-muted)]">
            {t("viewers.openapi.noResults", { query })}
          </div>
        ) : (
          <TagList
            tags={tags}
            expandedTags={expandedTags}
            onToggleTag={onToggleTag}
            selectedKey={selectedKey}
            onSelect={onSelect}
          />
        )}
      </div>
      <div className="openapi-main min-w-0 flex-1 overflow-auto p-6">
        {selected ? (
          <EndpointDetail endpoint={selected} />
        ) : (
          <>
            <InfoPanel api={api} />
            {api.endpoints.length > 0 && (
              <p className="mt-8 text-sm text-[var(--theme-text-muted)]">
                {t("viewers.openapi.selectEndpoint")}
              </p>
            )}
          </>
        )}
      </div>
    </div>
  );
}

/** An OpenAPI 3 or Swagger 2 description as a browsable reference, a data tree and its source. */
export function OpenApiViewer({ content, fileName, previewOnly = false, onChange }: ViewerProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight } = useViewerSettings();
  const api = useMemo(() => parseOrNull(content, fileName), [content, fileName]);
  const [view, setView] = useState<ApiView>("api");
  const [search, setSearch] = useState("");
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  // Every tag of the first parse starts open; later tags start closed.
  const [expandedTags, setExpandedTags] = useState<Set<string>>(
    () => new Set(api?.tags.map((tag) => tag.name) ?? []),
  );
  const onToggleTag = useCallback(
    (name: string) =>
      setExpandedTags((current) => {
        const next = new Set(current);
        if (!next.delete(name)) next.add(name);
        return next;
      }),
    [],
  );

  const isJson = formatExtension(fileName) === "json";
  const language = isJson ? "json" : "yaml";
  const shownView: ApiView = previewOnly ? "api" : view;
  const tree = useMemo(
    () => (shownView === "tree" ? documentTree(content, fileName) : null),
    [shownView, content, fileName],
  );

  // Edits start from the text as written, never from the resolved description.
  const commit = (write: () => string | null) => {
    try {
      const next = write();
      if (next !== null) onChange?.(next);
    } catch {
      // a failed edit writes nothing
    }
  };
  const onLeafChange = onChange
    ? (path: DataPath, value: unknown) =>
        commit(() => (isJson ? editJsonValue : editYamlValue)(content, path, value))
    : undefined;
  const onKeyChange = onChange
    ? (path: DataPath, key: string) =>
        commit(() => (isJson ? renameJsonKey : renameYamlKey)(content, path, key))
    : undefined;

  const rootStyle = { fontSize, lineHeight };

  let shown: ReactNode;
  if (api === null) {
    // The preview pane has no header to say so in.
    shown = (
      <>
        <div className="openapi-parse-error px-4 py-2 text-sm text-[var(--theme-error)]">
          {t("viewers.openapi.parseError")}
        </div>
        <LazyCodeViewer content={content} language={language} fileName={fileName} hideHeader />
      </>
    );
  } else if (shownView === "api") {
    shown = (
      <ApiView
        api={api}
        previewOnly={previewOnly}
        search={previewOnly ? "" : search}
        selectedKey={selectedKey}
        onSelect={setSelectedKey}
        expandedTags={expandedTags}
        onToggleTag={onToggleTag}
      />
    );
  } else if (tree) {
    shown = (
      <StructuredDataViewer
        data={tree.data}
        fileName={fileName}
        format="OPENAPI"
        rawContent={content}
        language={language}
        parseError={tree.error}
        previewOnly
        onLeafChange={onLeafChange}
        onKeyChange={onKeyChange}
      />
    );
  }

  return (
    <DualViewFrame<"api" | "tree">
      className="openapi-viewer"
      style={rootStyle}
      previewOnly={previewOnly}
      label="OPENAPI"
      fileName={fileName}
      readViews={[
        { value: "api", label: t("viewers.openapi.apiView") },
        { value: "tree", label: t("viewers.openapi.treeView") },
      ]}
      rawLabel={t("viewers.openapi.rawView")}
      view={view}
      onView={setView}
      controls={
        view === "api" ? (
          <input
            type="search"
            className="openapi-search w-56 rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-2 py-0.5 text-xs text-[var(--theme-text-primary)]"
            placeholder={t("viewers.openapi.searchPlaceholder")}
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        ) : undefined
      }
      failure={
        api === null ? (
          <span className="openapi-parse-error text-xs text-[var(--theme-error)]">
            {t("viewers.openapi.parseError")}
          </span>
        ) : undefined
      }
      rawLanguage={language}
      content={content}
    >
      {shown}
    </DualViewFrame>
  );
}
