import { useTranslation } from "react-i18next";
import type { ApiParameter } from "./apiDescription";
import { typeColourClass } from "./colours";
import { schemaType } from "./examples";

function json(value: unknown): string {
  return JSON.stringify(value) ?? String(value);
}

function TypeCell({ parameter }: { parameter: ApiParameter }) {
  const schema = parameter.schema ?? {};
  const type = schemaType(schema) ?? "string";
  return (
    <td className="px-2 py-1 align-top font-mono text-xs">
      <span className={typeColourClass(type, false)}>{type}</span>
      {schema.format !== undefined && (
        <span className="text-[var(--theme-text-muted)]"> ({String(schema.format)})</span>
      )}
      {Array.isArray(schema.enum) && (
        <div className="text-[var(--theme-text-muted)]">{schema.enum.map(json).join(" | ")}</div>
      )}
    </td>
  );
}

/** One table of parameters of one location. */
export function ParameterTable({
  title,
  parameters,
}: {
  title: string;
  parameters: ApiParameter[];
}) {
  const { t } = useTranslation("viewers");
  return (
    <section className="openapi-parameters mt-4">
      <h4 className="mb-1 text-sm font-semibold">{title}</h4>
      <table className="w-full border-collapse text-sm">
        <thead>
          <tr className="border-b border-[var(--theme-border-primary)] text-left text-xs text-[var(--theme-text-muted)]">
            <th className="px-2 py-1 font-medium">{t("viewers.openapi.name")}</th>
            <th className="px-2 py-1 font-medium">{t("viewers.openapi.type")}</th>
            <th className="px-2 py-1 font-medium">{t("viewers.openapi.required")}</th>
            <th className="px-2 py-1 font-medium">{t("viewers.openapi.description")}</th>
          </tr>
        </thead>
        <tbody>
          {parameters.map((parameter, index) => {
            const example =
              parameter.example !== undefined ? parameter.example : parameter.schema?.example;
            const fallback = parameter.schema?.default;
            return (
              <tr key={index} className="border-b border-[var(--theme-border-secondary)]">
                <td className="px-2 py-1 align-top font-mono text-xs">{parameter.name}</td>
                <TypeCell parameter={parameter} />
                <td className="px-2 py-1 align-top">
                  {parameter.required ? <span className="text-[var(--theme-error)]">*</span> : "—"}
                </td>
                <td className="px-2 py-1 align-top">
                  <div className="whitespace-pre-wrap">{parameter.description ?? "—"}</div>
                  {example !== undefined && (
                    <div className="text-xs text-[var(--theme-text-muted)]">
                      {t("viewers.openapi.example")}: <code>{json(example)}</code>
                    </div>
                  )}
                  {fallback !== undefined && (
                    <div className="text-xs text-[var(--theme-text-muted)]">
                      {t("viewers.openapi.default")}: <code>{json(fallback)}</code>
                    </div>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </section>
  );
}
