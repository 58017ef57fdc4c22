import { render, screen } from "@testing-library/react";
import { Suspense } from "react";
import { FORMATS, type ViewType } from "@/viewers/formats/formats";
import { hasPreviewMode, VIEWERS, type PreviewInput, type ViewInput } from "./viewerRegistry";

// Each viewer is a stub that shows its name and which callbacks it was handed, so the table
// checks which viewer a type gets and what its preview may hand back.
const stub = vi.hoisted(
  () => (name: string) =>
    function Stub(props: Record<string, unknown>) {
      const handed = ["onChange", "onToolbarControls", "onOpenFile"].filter((k) => props[k]);
      return (
        <div data-testid="viewer">
          {[name, String(props.content ?? props.src), ...handed].join(" ")}
        </div>
      );
    },
);
vi.mock("@/viewers/markdown/loadAhead", () => ({
  whenPageIdle: () => {},
  whenPageReady: () => {},
}));
vi.mock("./markdownViewerLoader", () => {
  const m = { MarkdownViewer: stub("MarkdownViewer"), warmUpHere: () => {} };
  return { loadMarkdownViewer: () => Promise.resolve(m), useMarkdownViewerModule: () => m };
});
vi.mock("@/viewers/bib/BibViewer", () => ({ BibViewer: stub("BibViewer") }));
vi.mock("@/viewers/csv/CsvViewer", () => ({ CsvViewer: stub("CsvViewer") }));
vi.mock("@/viewers/csv/TsvViewer", () => ({ TsvViewer: stub("TsvViewer") }));
vi.mock("@/viewers/epub/EpubReader", () => ({ EpubReader: stub("EpubReader") }));
vi.mock("@/viewers/html/HtmlViewer", () => ({ HtmlViewer: stub("HtmlViewer") }));
vi.mock("@/viewers/ignore/IgnoreFileViewer", () => ({
  IgnoreFileViewer: stub("IgnoreFileViewer"),
}));
vi.mock("@/viewers/image/ImageViewer", () => ({ ImageViewer: stub("ImageViewer") }));
vi.mock("@/viewers/keyvalue/keyValueViewers", () => ({
  IniViewer: stub("IniViewer"),
  PropertiesViewer: stub("PropertiesViewer"),
}));
vi.mock("@/viewers/json/JsonViewer", () => ({ JsonViewer: stub("JsonViewer") }));
vi.mock("@/viewers/log/LogViewer", () => ({ LogViewer: stub("LogViewer") }));
vi.mock("@/viewers/nfo/NfoViewer", () => ({ NfoViewer: stub("NfoViewer") }));
vi.mock("@/viewers/patch/PatchViewer", () => ({ PatchViewer: stub("PatchViewer") }));
vi.mock("@/viewers/subtitle/SubtitleViewer", () => ({ SubtitleViewer: stub("SubtitleViewer") }));
vi.mock("@/viewers/svg/SvgViewer", () => ({ SvgViewer: stub("SvgViewer") }));
vi.mock("@/viewers/toml/TomlViewer", () => ({ TomlViewer: stub("TomlViewer") }));
vi.mock("@/viewers/yaml/YamlViewer", () => ({ YamlViewer: stub("YamlViewer") }));
vi.mock("@/viewers/code/CodeViewer", () => ({ CodeViewer: stub("CodeViewer") }));
vi.mock("@/viewers/notebook/NotebookViewer", () => ({ NotebookViewer: stub("NotebookViewer") }));
vi.mock("@/viewers/pdf/PdfViewer", () => ({ PdfViewer: stub("PdfViewer") }));
vi.mock("@/viewers/openapi/OpenApiViewer", () => ({ OpenApiViewer: stub("OpenApiViewer") }));
vi.mock("@/viewers/tex/TexViewer", () => ({ TexViewer: stub("TexViewer") }));
vi.mock("@/viewers/org/OrgViewer", () => ({ OrgViewer: stub("OrgViewer") }));
vi.mock("@/viewers/asciidoc/AsciiDocViewer", () => ({ AsciiDocViewer: stub("AsciiDocViewer") }));
vi.mock("@/viewers/rst/RstViewer", () => ({ RstViewer: stub("RstViewer") }));

// view type, fixture, what the view shows, what the preview shows (null: no preview)
const table: [ViewType, string, string, string | null][] = [
  ["markdown", "# A", "MarkdownViewer # A onOpenFile", "MarkdownViewer # A onOpenFile"],
  ["html", "<p>a</p>", "HtmlViewer <p>a</p>", "HtmlViewer <p>a</p>"],
  ["csv", "a,b", "CsvViewer a,b", "CsvViewer a,b onChange onToolbarControls"],
  ["tsv", "a\tb", "TsvViewer a\tb", "TsvViewer a\tb onChange onToolbarControls"],
  ["json", "{}", "JsonViewer {}", "JsonViewer {} onChange onToolbarControls"],
  ["yaml", "a: 1", "YamlViewer a: 1", "YamlViewer a: 1 onChange onToolbarControls"],
  ["toml", "a = 1", "TomlViewer a = 1", "TomlViewer a = 1 onChange onToolbarControls"],
  ["ini", "[s]", "IniViewer [s]", "IniViewer [s] onChange onToolbarControls"],
  ["properties", "a=1", "PropertiesViewer a=1", "PropertiesViewer a=1 onChange onToolbarControls"],
  ["ignore", "*.o", "IgnoreFileViewer *.o", "IgnoreFileViewer *.o onChange onToolbarControls"],
  ["svg", "<svg/>", "SvgViewer <svg/>", "SvgViewer <svg/>"],
  ["patch", "+a", "PatchViewer +a", "PatchViewer +a"],
  ["nfo", "ascii", "NfoViewer ascii", "NfoViewer ascii"],
  [
    "openapi",
    "openapi: 3.0.0",
    "OpenApiViewer openapi: 3.0.0",
    "OpenApiViewer openapi: 3.0.0 onChange",
  ],
  ["subtitle", "1", "SubtitleViewer 1", "SubtitleViewer 1 onChange"],
  ["bib", "@a{b}", "BibViewer @a{b}", "BibViewer @a{b} onChange"],
  ["tex", "\\a", "TexViewer \\a onOpenFile", "TexViewer \\a onChange onOpenFile"],
  ["org", "* a", "OrgViewer * a onOpenFile", "OrgViewer * a onChange onOpenFile"],
  ["asciidoc", "= A", "AsciiDocViewer = A onOpenFile", "AsciiDocViewer = A onChange onOpenFile"],
  ["rst", "A", "RstViewer A onOpenFile", "RstViewer A onChange onOpenFile"],
  ["notebook", "{}", "NotebookViewer {}", null],
  ["log", "a", "LogViewer a", null],
  ["image", "data:image/png,", "ImageViewer data:image/png,", null],
  ["pdf", "data:application/pdf,", "PdfViewer data:application/pdf,", null],
  ["epub", "data:application/epub,", "EpubReader data:application/epub,", null],
  ["code", "x", "CodeViewer x", null],
  ["info", "x", "CodeViewer x", null],
];

const input: ViewInput & PreviewInput = {
  content: "",
  fileName: "a",
  filePath: "/d/a",
  onOpenFile: () => {},
  allowScriptsByDefault: false,
  allowScripts: false,
  onChange: () => {},
  onToolbarControls: () => {},
};

describe("viewer registry", () => {
  it("covers every record, and no type twice", () => {
    expect(table.map(([t]) => t).sort()).toEqual(
      FORMATS.map((f) => f.viewType)
        .filter((t) => t !== "text")
        .sort(),
    );
  });

  it.each(table)(
    "shows %s in its viewer, and its preview if it has one",
    async (t, content, view, preview) => {
      const shown = render(<Suspense>{VIEWERS[t].view({ ...input, content })}</Suspense>);
      expect((await screen.findByTestId("viewer")).textContent).toBe(view);
      shown.unmount();
      expect(hasPreviewMode(t)).toBe(preview !== null);
      if (preview === null) return;
      render(<Suspense>{VIEWERS[t].preview!.render({ ...input, content })}</Suspense>);
      expect((await screen.findByTestId("viewer")).textContent).toBe(preview);
    },
  );

  it("shows plain text as it is, with no preview", () => {
    const { container } = render(<>{VIEWERS.text.view({ ...input, content: "plain words" })}</>);
    expect(container.textContent).toBe("plain words");
    expect(hasPreviewMode("text")).toBe(false);
  });
});
