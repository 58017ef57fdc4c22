import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { ApiContent, ApiEndpoint, ApiResponse } from "./apiDescription";
import { statusColourClass } from "./colours";
import { ExamplesPanel } from "./ExamplesPanel";
import { MethodBadge } from "./MethodBadge";
import { ParameterTable } from "./ParameterTable";
import { SchemaTree } from "./SchemaTree";
import { HeaderButton } from "../shared/ViewerHeader";

const LOCATIONS = [
  ["path", "viewers.openapi.pathParameters"],
  ["query", "viewers.openapi.queryParameters"],
  ["header", "viewers.openapi.headerParameters"],
  ["cookie", "viewers.openapi.cookieParameters"],
] as const;

const JSON_MEDIA = "application/json";

function preferredMedia(content: ApiContent): string | null {
  const types = Object.keys(content);
  if (types.includes(JSON_MEDIA)) return JSON_MEDIA;
  return types[0] ?? null;
}

function firstSuccess(responses: ApiResponse[]): Set<string> {
  const first = responses.find((r) => r.statusCode.startsWith("2"));
  return new Set(first ? [first.statusCode] : []);
}

function MediaSection({ type, children }: { type: string; children: ReactNode }) {
  return (
    <div className="openapi-media mt-2">
      <div className="mb-1 font-mono text-xs text-[var(--theme-text-muted)]">{type}</div>
      {children}
    </div>
  );
}

/**
 * The chosen endpoint. The expanded responses and the media-type choice are set when the panel first
 * appears and are kept while other endpoints are chosen, so the panel is never keyed by endpoint.
 */
export function EndpointDetail({ endpoint }: { endpoint: ApiEndpoint }) {
  const { t } = useTranslation("viewers");
  const [expandedResponses, setExpandedResponses] = useState(() =>
    firstSuccess(endpoint.responses),
  );
  const [mediaChoice, setMediaChoice] = useState<string | null>(() =>
    endpoint.requestBody ? preferredMedia(endpoint.requestBody.content) : null,
  );
  const toggleResponse = (code: string) =>
    setExpandedResponses((current) => {
      const next = new Set(current);
      if (!next.delete(code)) next.add(code);
      return next;
    });

  const body = endpoint.requestBody;
  const bodyTypes = body ? Object.keys(body.content) : [];
  const media: string | null = !body
    ? null
    : mediaChoice !== null && Object.hasOwn(body.content, mediaChoice)
      ? mediaChoice
      : preferredMedia(body.content);
  const bodyMedia = body && media !== null ? body.content[media] : undefined;

  return (
    <div className="openapi-endpoint-detail">
      <div className="flex flex-wrap items-center gap-3">
        <MethodBadge method={endpoint.method} />
        <span className="font-mono text-lg">{endpoint.path}</span>
        {endpoint.deprecated && (
          <span className="rounded bg-[var(--theme-warning)] px-1.5 py-0.5 text-xs text-white">
            {t("viewers.openapi.deprecated")}
          </span>
        )}
      </div>
      {endpoint.deprecated && (
        <div className="openapi-deprecated-warning mt-2 text-sm text-[var(--theme-warning)]">
          ⚠ {t("viewers.openapi.deprecated")}
        </div>
      )}
      {endpoint.summary && <h2 className="mt-3 text-xl font-semibold">{endpoint.summary}</h2>}
      {endpoint.description && (
        <p className="openapi-description mt-2 whitespace-pre-wrap">{endpoint.description}</p>
      )}
      {endpoint.operationId && (
        <div className="mt-2 font-mono text-xs text-[var(--theme-text-muted)]">
          operationId: {endpoint.operationId}
        </div>
      )}

      {LOCATIONS.map(([location, title]) => {
        const parameters = endpoint.parameters.filter((p) => p.in === location);
        return parameters.length > 0 ? (
          <ParameterTable key={location} title={t(title)} parameters={parameters} />
        ) : null;
      })}

      {body && (
        <section className="openapi-request-body mt-5">
          <h3 className="text-base font-semibold">
            {t("viewers.openapi.requestBody")}
            {body.required && <span className="ml-1 text-[var(--theme-error)]">*</span>}
          </h3>
          {body.description && (
            <p className="openapi-description mt-1 whitespace-pre-wrap text-sm">
              {body.description}
            </p>
          )}
          {bodyTypes.length > 1 && (
            <div className="mt-2 flex flex-wrap gap-1">
              {bodyTypes.map((type) => (
                <HeaderButton
                  key={type}
                  active={type === media}
                  aria-pressed={type === media}
                  onClick={() => setMediaChoice(type)}
                >
                  {type}
                </HeaderButton>
              ))}
            </div>
          )}
          {bodyMedia && media !== null && (
            <MediaSection type={media}>
              <SchemaTree key={media} schema={bodyMedia.schema} defaultExpanded />
              <ExamplesPanel type={media} media={bodyMedia} />
            </MediaSection>
          )}
        </section>
      )}

      {endpoint.responses.length > 0 && (
        <section className="openapi-responses mt-5">
          <h3 className="mb-1 text-base font-semibold">{t("viewers.openapi.responses")}</h3>
          {endpoint.responses.map((response) => {
            const open = expandedResponses.has(response.statusCode);
            const types = Object.keys(response.content);
            return (
              <div
                key={response.statusCode}
                className="openapi-response border-b border-[var(--theme-border-secondary)]"
              >
                <button
                  type="button"
                  className="flex w-full items-center gap-2 py-1.5 text-left hover:bg-[var(--theme-bg-hover)]"
                  aria-expanded={open}
                  onClick={() => toggleResponse(response.statusCode)}
                >
                  <span className="w-3 text-xs text-[var(--theme-text-muted)]">
                    {open ? "▼" : "▶"}
                  </span>
                  <span
                    className={`openapi-status font-mono font-bold ${statusColourClass(response.statusCode)}`}
                  >
                    {response.statusCode}
                  </span>
                  <span className="min-w-0 flex-1 truncate text-sm">{response.description}</span>
                  {types.length === 0 && (
                    <span className="text-xs text-[var(--theme-text-muted)]">
                      {t("viewers.openapi.noContent")}
                    </span>
                  )}
                </button>
                {open && (
                  <div className="pb-2 pl-5">
                    {types.map((type) => {
                      const entry = response.content[type]!;
                      return (
                        <MediaSection key={type} type={type}>
                          <SchemaTree schema={entry.schema} />
                          <ExamplesPanel type={type} media={entry} />
                        </MediaSection>
                      );
                    })}
                  </div>
                )}
              </div>
            );
          })}
        </section>
      )}
    </div>
  );
}
