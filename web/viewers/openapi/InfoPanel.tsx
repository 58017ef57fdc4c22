import { useTranslation } from "react-i18next";
import type { ApiDescription } from "./apiDescription";
import { SafeLink } from "./SafeLink";

function CopyIcon() {
  return (
    <svg
      width={14}
      height={14}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      aria-hidden="true"
    >
      <rect x="9" y="9" width="12" height="12" rx="2" />
      <path d="M5 15H4a1 1 0 0 1-1-1V4a1 1 0 0 1 1-1h10a1 1 0 0 1 1 1v1" />
    </svg>
  );
}

const SECURITY_TYPES = new Set(["apiKey", "http", "oauth2", "openIdConnect"]);

function copyText(text: string): void {
  void navigator.clipboard?.writeText(text).catch(() => {});
}

function SectionTitle({ children }: { children: string }) {
  return (
    <h3 className="mb-2 mt-5 text-xs font-semibold uppercase tracking-wide text-[var(--theme-text-muted)]">
      {children}
    </h3>
  );
}

/** The description's general information: title, versions, contact, licence, servers, security. */
export function InfoPanel({ api }: { api: ApiDescription }) {
  const { t } = useTranslation("viewers");
  const { info } = api;
  const contact = info.contact;
  const license = info.license;
  const schemes = Object.entries(api.securitySchemes);
  return (
    <div className="openapi-info">
      <h2 className="text-2xl font-bold">{info.title}</h2>
      <div className="mt-1 flex gap-3 text-sm text-[var(--theme-text-muted)]">
        {info.version && <span>v{info.version}</span>}
        <span>OpenAPI {api.version}</span>
      </div>
      {info.description && (
        <p className="openapi-description mt-3 whitespace-pre-wrap">{info.description}</p>
      )}
      {contact && (contact.name || contact.email || contact.url) && (
        <>
          <SectionTitle>{t("viewers.openapi.contact")}</SectionTitle>
          <div className="flex flex-col gap-1 text-sm">
            {contact.name && <span>{contact.name}</span>}
            {contact.email && <SafeLink href={"mailto:" + contact.email}>{contact.email}</SafeLink>}
            {contact.url && <SafeLink href={contact.url}>{contact.url}</SafeLink>}
          </div>
        </>
      )}
      {license?.name && (
        <>
          <SectionTitle>{t("viewers.openapi.license")}</SectionTitle>
          <div className="text-sm">
            {license.url ? <SafeLink href={license.url}>{license.name}</SafeLink> : license.name}
          </div>
        </>
      )}
      {api.servers.length > 0 && (
        <>
          <SectionTitle>{t("viewers.openapi.servers")}</SectionTitle>
          <ul className="flex flex-col gap-1">
            {api.servers.map((server, index) => (
              <li key={index} className="openapi-server flex items-center gap-2 text-sm">
                <code className="rounded bg-[var(--theme-bg-secondary)] px-1.5 py-0.5">
                  {server.url}
                </code>
                {server.description && (
                  <span className="text-[var(--theme-text-muted)]">{server.description}</span>
                )}
                <button
                  type="button"
                  className="rounded px-1.5 text-xs text-[var(--theme-text-secondary)] hover:bg-[var(--theme-bg-hover)]"
                  title={t("viewers.openapi.copyUrl")}
                  aria-label={t("viewers.openapi.copyUrl")}
                  onClick={() => copyText(server.url)}
                >
                  <CopyIcon />
                </button>
              </li>
            ))}
          </ul>
        </>
      )}
      {schemes.length > 0 && (
        <>
          <SectionTitle>{t("viewers.openapi.authentication")}</SectionTitle>
          <ul className="flex flex-col gap-1 text-sm">
            {schemes.map(([name, scheme]) => (
              <li key={name} className="openapi-security-scheme">
                <span className="font-semibold">{name}</span>{" "}
                <span className="text-[var(--theme-text-muted)]">
                  {scheme.type && SECURITY_TYPES.has(scheme.type)
                    ? t(`viewers.openapi.securityTypes.${scheme.type}`)
                    : scheme.type}
                  {scheme.scheme && ` (${scheme.scheme})`}
                </span>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}
