import { parseFrontmatter, parseValue } from "./frontmatter";
import { convertReadmeBlocks } from "./readmeBlocks";

describe("parseFrontmatter", () => {
  it("reads the line format and starts the body after the closing line", () => {
    const { data, body } = parseFrontmatter(
      '---\r\ntitle: "Hello"\ntags: [\'a\', "b", ]\npublished: false\ncount: 3\n---\n# Body',
    );
    expect([...data!]).toEqual([
      ["title", "Hello"],
      ["tags", ["a", "b"]],
      ["published", false],
      ["count", 3],
    ]);
    expect(body).toBe("# Body");
  });

  it.each([
    ["---\n---\nx", "two fences in a row"],
    ["\n---\na: 1\n---\n", "a leading blank line"],
    ["---\na: 1\n", "no closing line"],
    ["---\na: 1\n--- \n", "a closing line with trailing blank"],
  ])("finds no front matter in %j (%s)", (text) => {
    expect(parseFrontmatter(text)).toEqual({ data: null, body: text });
  });

  it("orders index-like keys first, keeps first positions and skips lines without a key", () => {
    const { data, body } = parseFrontmatter(
      "---\nb: 1\n10: x\n2: y\nno colon\n: empty\nb: 2\n  nested: z\n---",
    );
    expect([...data!.keys()]).toEqual(["2", "10", "b", "nested"]);
    expect(data!.get("b")).toBe(2);
    expect(body).toBe("");
  });

  it.each([
    ["1.50", 1.5],
    [".5", 0.5],
    ["5.", 5],
    ["1e3", 1000],
    ["-Infinity", -Infinity],
    ["0x10", 16],
    ["0O17", 15],
    ["0b101", 5],
    ["-0x10", "-0x10"],
    ["1.2.3", "1.2.3"],
    ["'quoted\"", "quoted"],
    ["True", "True"],
    ["[]", []],
    ["", ""],
  ])("reads %j as %j", (raw, value) => {
    expect(parseValue(raw)).toEqual(value);
  });
});

describe("convertReadmeBlocks", () => {
  it.each([
    ['[block:api-header]\n{"title": "Users"}\n[/block]', "\n\n## Users\n\n"],
    [
      '[block:parameters]{"data": {"h-0": "A", "0-0": "x|y\\nz"}, "cols": 1, "rows": "1"}[/block]',
      "\n\n| A |\n| --- |\n| x\\|y<br/>z |\n\n",
    ],
    ['[block:parameters]{"cols": 0, "rows": 3}[/block]', "\n\n\n\n"],
    [
      '[block:code]{"codes": [{"language": "js", "name": "a\\"b", "code": "x"}]}[/block]',
      '\n\n```js title="a&quot;b"\nx\n```\n\n',
    ],
    [
      '[block:image]{"images": [{"image": ["i.png"], "caption": "<c>"}, {"image": ""}]}[/block]',
      '\n\n<figure class="rdme-image"><img src="i.png" alt="&lt;c&gt;"><figcaption class="rdme-image-caption">&lt;c&gt;</figcaption></figure>\n\n',
    ],
    [
      '[block:callout]{"type": "WARN", "title": "T", "body": "**b**"}[/block]',
      '\n\n<div class="rdme-callout rdme-callout--warning"><div class="rdme-callout-title">T</div><div class="rdme-callout-body">\n\n**b**\n\n</div></div>\n\n',
    ],
    ['[block:html]{"html": "<b>x</b>"}[/block]', '\n\n<div class="rdme-html"><b>x</b></div>\n\n'],
    ['[block:Parameters]{"a": 1}[/block]', '\n\n```json\n{\n  "a": 1\n}\n```\n\n'],
    ["[block:code]{broken[/block]", "[block:code]{broken[/block]"],
  ])("converts %j", (input, output) => {
    expect(convertReadmeBlocks(input)).toBe(output);
  });

  it("matches the shortest span", () => {
    expect(
      convertReadmeBlocks(
        '[block:api-header]{"title":"A"}[/block] mid [block:api-header]{"title":"B"}[/block]',
      ),
    ).toBe("\n\n## A\n\n mid \n\n## B\n\n");
  });
});
