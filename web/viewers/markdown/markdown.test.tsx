import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { classifyLink, resolveLinkTarget } from "./links";
import { BROKEN_IMAGE, IMAGE_SIZE_CAP_BYTES } from "./LocalImage";
import { MarkdownViewer } from "./MarkdownViewer";
import { padViewBox } from "./mermaidSvg";

const scrollIntoArea = vi.hoisted(() => vi.fn());
vi.mock("../shared/scrollArea", () => ({ scrollIntoArea }));

afterEach(removeFakeBridge);

function renderMd(content: string, props: Partial<Parameters<typeof MarkdownViewer>[0]> = {}) {
  return render(<MarkdownViewer content={content} {...props} />).container;
}

describe("explicit heading ids", () => {
  it("gives a heading its id as written and removes markers everywhere else", () => {
    const c = renderMd(
      "## Install {#setup}\n\n## Install\n\n## Install {#}\n\nA {#gone} para\n\n- item {#x}\n\n`{#code}`\n\n```\n{#fence}\n```\n\n# *Em {#nested}* B {#First_ID} {#second}",
    );
    const ids = [...c.querySelectorAll("h1, h2")].map((h) => [h.id, h.textContent]);
    // Explicit ids take no part in slug numbering.
    expect(ids).toEqual([
      ["setup", "Install"],
      ["install", "Install"],
      ["install-1", "Install"],
      ["First_ID", "Em  B"],
    ]);
    expect(c.textContent).not.toMatch(/\{#(gone|x|nested|second)\}/);
    expect(c.querySelector("p code")!.textContent).toBe("{#code}");
    expect(c.querySelector("pre code")!.textContent).toBe("{#fence}\n");
  });
});

describe("sanitizer", () => {
  it("drops scripts, frames, forms, meta, base, styles and handlers", () => {
    const c = renderMd(
      [
        '<iframe srcdoc="<script>parent.x=1</script>"></iframe>',
        '<meta http-equiv="refresh" content="0;url=http://x">',
        '<form action="http://x"><button>go</button></form>',
        '<base href="http://x/">',
        "<style>body{display:none}</style>",
        "<script>alert(1)</script>",
        '<img src="a.png" onerror="alert(1)"><a href="#x" onclick="alert(1)" style="color:red">l</a>',
        '<svg><script>alert(1)</script><path d="M0" onload="x()"/></svg>',
        '[j](javascript:alert(1)) <a href="javascript:alert(1)">k</a>',
      ].join("\n\n"),
    );
    for (const tag of ["iframe", "meta", "form", "base", "style", "script", "button"]) {
      expect(c.querySelector(tag), tag).toBeNull();
    }
    expect(c.textContent).not.toContain("display:none");
    expect(c.textContent).not.toContain("alert(1)");
    const all = [...c.querySelectorAll("*")];
    expect(all.some((el) => [...el.attributes].some((a) => a.name.startsWith("on")))).toBe(false);
    expect(c.querySelector("a")!.getAttribute("style")).not.toContain("red");
    for (const a of c.querySelectorAll("a"))
      expect(a.getAttribute("href") ?? "").not.toMatch(/javascript/i);
  });

  it("keeps alerts, math, footnotes, task lists, definitions, abbreviations, mermaid and highlighting", () => {
    const c = renderMd(
      [
        "> [!WARNING]\n> Careful.",
        "Inline $a^2$ and HTML.",
        "$$\nb\n$$",
        "Note[^1].\n\n[^1]: Text.",
        "- [x] done\n- [ ] open",
        "Term\n: Meaning",
        "*[HTML]: Hyper Text Markup Language",
        "```mermaid\ngraph TD; A-->B\n```",
        "```Mermaid\ngraph TD; A-->B\n```",
        "```python\ndef f(): pass\n```",
        '<details><summary>More</summary><kbd>K</kbd> <abbr title="t">A</abbr></details>',
      ].join("\n\n"),
    );
    expect(
      c.querySelector(".markdown-alert.markdown-alert-warning .markdown-alert-title svg path"),
    ).not.toBeNull();
    expect(c.querySelector(".markdown-alert-title")!.textContent).toBe("Warning");
    expect(c.querySelectorAll(".katex").length).toBe(2);
    expect(c.querySelector(".katex-display")).not.toBeNull();
    expect(c.querySelector("sup a[data-footnote-ref]")).not.toBeNull();
    expect(c.querySelector("section.footnotes li")!.id).toBe("user-content-fn-1");
    expect(c.querySelectorAll("li.task-list-item input[type=checkbox]").length).toBe(2);
    expect((c.querySelector("input[type=checkbox]") as HTMLInputElement).checked).toBe(true);
    expect(c.querySelector("dl dt")!.textContent).toBe("Term");
    expect(c.querySelector("dl dd")!.textContent!.trim()).toBe("Meaning");
    const abbr = c.querySelector("p abbr")!;
    expect([abbr.textContent, abbr.getAttribute("title")]).toEqual([
      "HTML",
      "Hyper Text Markup Language",
    ]);
    expect(c.textContent).not.toContain("*[HTML]");
    expect(c.querySelectorAll("[data-testid=mermaid-inline]").length).toBe(1);
    expect(c.querySelector("code.language-Mermaid")).not.toBeNull();
    expect(c.querySelector("code.hljs.language-python .hljs-keyword")).not.toBeNull();
    expect(c.querySelector("details summary")).not.toBeNull();
    expect(c.querySelector("kbd")).not.toBeNull();
  });

  it("turns emoji shortcodes into emoji and leaves unknown names as text", () => {
    const c = renderMd("# Hi :rocket: there\n\n:not_an_emoji_name:");
    expect(c.querySelector("h1")!.id).toBe("hi--there");
    expect(c.querySelector("h1")!.textContent).toBe("Hi 🚀 there");
    expect(c.textContent).toContain(":not_an_emoji_name:");
  });
});

describe("front matter and readme blocks in the document", () => {
  it("shows the table and renders the body", () => {
    const c = renderMd(
      '---\ntitle: "Hello"\ntags: [a, b]\ndraft: true\nn: 0x10\n---\n[block:api-header]{"title":"Users"}[/block]',
    );
    expect([...c.querySelectorAll(".mdc-frontmatter-row")].map((r) => r.textContent)).toEqual([
      "title:Hello",
      "tags:ab",
      "draft:true",
      "n:16",
    ]);
    expect(c.querySelector(".mdc-frontmatter-bool--true")).not.toBeNull();
    expect(c.querySelector("h2")!.textContent).toBe("Users");
  });
});

describe("links", () => {
  it.each([
    ["https://x.org/a", "external"],
    ["http://x.org", "external"],
    ["mailto:a@b.c", "external"],
    ["tel:+123", "external"],
    ["#usage", "anchor"],
    ["../b.md#usage", "relative"],
    ["/abs.md", "relative"],
    ["a:b/c", "none"],
    ["irc://x", "none"],
    ["file:///etc/passwd", "none"],
    ["vbscript:x", "none"],
    ["", "none"],
  ])("classifies %j as %s", (href, kind) => {
    expect(classifyLink(href)).toBe(kind);
  });

  it.each([
    ["/home/u/docs/guide/a.md", "../b.md#usage", "/home/u/docs/b.md", "usage"],
    ["C:\\docs\\guide\\a.md", "../b.md#usage", "C:\\docs\\b.md", "usage"],
    ["/home/u/a.md", "./sub/./c.md", "/home/u/sub/c.md", null],
    ["/a.md", "../../x.md#", "/x.md", ""],
    ["/home/u/a.md", "/other.md", "/home/u/other.md", null],
    ["/home/u/a.md", "My%20Guide.md", "/home/u/My Guide.md", null],
    ["/home/u/a.md", "bad%zz.md", "/home/u/bad%zz.md", null],
  ])("resolves %s + %s", (base, href, path, anchor) => {
    expect(resolveLinkTarget(base, href)).toEqual({ path, anchor });
  });

  it("returns nothing for an empty path part", () => {
    expect(resolveLinkTarget("/a/b.md", "#x")).toBeNull();
  });

  it("routes clicks: the system for web links, a tab for files, nothing for other schemes", async () => {
    const bridge = installFakeBridge({ "plugin:shell|open": () => null });
    const onOpenFile = vi.fn().mockResolvedValue(undefined);
    renderMd("[w](https://x.org) [f](../b.md) [j](javascript:alert(1)) [i](irc://x)", {
      currentFilePath: "/p/docs/a.md",
      onOpenFile,
    });
    fireEvent.click(screen.getByText("w"));
    fireEvent.click(screen.getByText("f"));
    fireEvent.click(screen.getByText("i"));
    expect(screen.getByText("j").getAttribute("href")).toBeNull();
    await Promise.resolve();
    expect(bridge.calls).toEqual([{ cmd: "plugin:shell|open", args: { path: "https://x.org" } }]);
    expect(onOpenFile).toHaveBeenCalledExactlyOnceWith("/p/b.md");
  });

  it("scrolls to an anchor, also one the sanitizer prefixed or one written encoded", () => {
    renderMd('# Über uns\n\n[a](#über-uns) [b](#raw)\n\n<a id="raw">r</a>');
    fireEvent.click(screen.getByText("a"));
    fireEvent.click(screen.getByText("b"));
    expect(scrollIntoArea.mock.calls.map(([el]) => (el as Element).id)).toEqual([
      "über-uns",
      "user-content-raw",
    ]);
  });
});

describe("fence labels", () => {
  it.each([
    ["rust,ignore", "rust", "hljs-keyword"],
    ["rust,no_run", "rust", "hljs-keyword"],
    ["rust{1,3}", "rust", "hljs-keyword"],
    ['python title="x"', "python", "hljs-keyword"],
  ])("%s is highlighted as %s", (label, language, mark) => {
    const c = renderMd("```" + label + "\nfn main() { let x = 1; }\ndef f(): pass\n```");
    const code = c.querySelector("pre code")!;
    expect(code.className).toBe(`hljs language-${language}`);
    expect(code.querySelector(`.${mark}`)).not.toBeNull();
    expect(code.textContent).toBe("fn main() { let x = 1; }\ndef f(): pass\n");
  });
});

describe("images beside the document", () => {
  it("reads relative images as data URLs, leaves web images alone, and breaks what fails", async () => {
    // As the file command does: a file over the size asked for is refused before it is read.
    let bytesRead = 0;
    const fake = installFakeBridge({
      read_file_base64: ({ path, maxBytes }) => {
        const files: Record<string, [number, string]> = {
          "/p/img/fig one.png": [3, "data:image/png;base64,iVBO"],
          "/p/img/huge.png": [60 << 20, "data:image/png;base64,AAAA"],
          "/p/notes.txt": [2, "data:application/octet-stream;base64,aGk="],
        };
        const file = files[String(path)];
        if (!file) throw "Failed to read file: No such file or directory";
        if (typeof maxBytes === "number" && file[0] > maxBytes) {
          throw "Failed to read file: the file is too large (60 MiB; files up to 20 MiB)";
        }
        bytesRead += file[0];
        return file[1];
      },
    });
    const c = renderMd(
      [
        "![one](../img/fig%20one.png?raw=true)",
        "![again](../img/fig%20one.png)",
        '<img alt="raw" src="../img/fig one.png">',
        "![web](https://example.com/x.png)",
        "![gone](gone.png)",
        "![huge](../img/huge.png)",
        "![text](../notes.txt)",
      ].join("\n\n"),
      { currentFilePath: "/p/docs/a.md" },
    );
    const src = (alt: string) => c.querySelector(`img[alt="${alt}"]`)!.getAttribute("src");
    expect(src("one")).toBeNull();
    await waitFor(() => expect(src("one")).toBe("data:image/png;base64,iVBO"));
    expect(src("again")).toBe("data:image/png;base64,iVBO");
    expect(src("raw")).toBe("data:image/png;base64,iVBO");
    expect(src("web")).toBe("https://example.com/x.png");
    for (const alt of ["gone", "huge", "text"]) expect(src(alt)).toBe(BROKEN_IMAGE);
    // One read a file, however often the document shows it.
    const reads = fake.calls.filter((call) => call.cmd === "read_file_base64");
    expect(reads.map((call) => call.args.path)).toEqual([
      "/p/img/fig one.png",
      "/p/docs/gone.png",
      "/p/img/huge.png",
      "/p/notes.txt",
    ]);
    // The huge one was never read: the cap went with the request.
    expect(bytesRead).toBe(5);
    expect(reads.every((call) => call.args.maxBytes === IMAGE_SIZE_CAP_BYTES)).toBe(true);
  });
});

describe("padViewBox", () => {
  it.each([
    ['<svg viewBox="0 0 100 50">', '<svg viewBox="-10 -10 120 70">'],
    ["<svg viewBox='1,2,3,4' viewBox='0 0 1 1'>", "<svg viewBox='-9 -8 23 24' viewBox='0 0 1 1'>"],
    ['<svg viewBox="0 0 100">', '<svg viewBox="0 0 100">'],
    ["<svg>", "<svg>"],
  ])("%s", (input, output) => {
    expect(padViewBox(input)).toBe(output);
  });
});
