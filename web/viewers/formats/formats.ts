// Every format, once: a new one is its folder (the viewer and its record) and a line here. The
// file-type lookups (fileTypeRegistry.ts) and the content panel both read this list.
import { asciidocFormat } from "../asciidoc/format";
import { bibFormat } from "../bib/format";
import { codeFormat, infoFormat } from "../code/format";
import { csvFormat, tsvFormat } from "../csv/format";
import { epubFormat } from "../epub/format";
import { htmlFormat } from "../html/format";
import { ignoreFormat } from "../ignore/format";
import { imageFormat } from "../image/format";
import { jsonFormat } from "../json/format";
import { iniFormat, propertiesFormat } from "../keyvalue/format";
import { logFormat } from "../log/format";
import { markdownFormat } from "../markdown/format";
import { nfoFormat } from "../nfo/format";
import { notebookFormat } from "../notebook/format";
import { openapiFormat } from "../openapi/format";
import { orgFormat } from "../org/format";
import { patchFormat } from "../patch/format";
import { pdfFormat } from "../pdf/format";
import { rstFormat } from "../rst/format";
import { subtitleFormat } from "../subtitle/format";
import { svgFormat } from "../svg/format";
import { texFormat } from "../tex/format";
import { tomlFormat } from "../toml/format";
import { yamlFormat } from "../yaml/format";
import { editable, type FormatRecord } from "./formatRecord";

/** Whatever no other format takes: the text as it is, drawn by the panel itself. */
const textFormat = {
  viewType: "text",
  extensions: [],
  category: "text",
  ...editable,
  preview: null,
  viewer: { props: "plain" },
} as const satisfies FormatRecord;

/** In the order extensions and names are tested in. */
export const FORMATS = [
  markdownFormat,
  pdfFormat,
  csvFormat,
  tsvFormat,
  jsonFormat,
  htmlFormat,
  notebookFormat,
  yamlFormat,
  logFormat,
  svgFormat,
  tomlFormat,
  iniFormat,
  epubFormat,
  subtitleFormat,
  patchFormat,
  texFormat,
  bibFormat,
  orgFormat,
  asciidocFormat,
  rstFormat,
  infoFormat,
  nfoFormat,
  propertiesFormat,
  imageFormat,
  openapiFormat,
  ignoreFormat,
  codeFormat,
  textFormat,
] as const satisfies readonly FormatRecord[];

export type ViewType = (typeof FORMATS)[number]["viewType"];

export const FORMAT_BY_VIEW_TYPE: Readonly<Record<ViewType, FormatRecord>> = Object.fromEntries(
  FORMATS.map((f) => [f.viewType, f]),
) as unknown as Record<ViewType, FormatRecord>;
