import { removeRules, rewriteDocumentSheet, scopeDocumentSheet } from "./documentSheet";

describe("document sheet rewrite", () => {
  it("gives two blank lines for an empty sheet", () => {
    expect(rewriteDocumentSheet("")).toBe("\n\n");
  });

  it("puts a page rule once under each content class, without its background colour", () => {
    const css = "html body {\n  color: #333;\n  background-color: #fff;\n}\n";
    expect(rewriteDocumentSheet(css)).toBe(
      ".themed-content {\n  color: #333;\n  \n}\n\n\n.markdown-preview {\n  color: #333;\n  \n}\n",
    );
  });

  it.each([
    ["html   body h1 { x: 1 }", "S h1 { x: 1 }"],
    ["html\n body p{x:1}", "S p{x:1}"],
    ["body {\nx:1}\nhtml{y:2}", "S {\nx:1}\nS {y:2}"],
    ["  body { x: 1 }", "  body { x: 1 }"], // only at the start of a line
    ["tbody { x: 1 }", "tbody { x: 1 }"],
    ["body p { x: 1 }", "body p { x: 1 }"],
  ])("scopes %j", (input, expected) => {
    expect(scopeDocumentSheet(input, "S")).toBe(expected);
  });

  it.each([
    ["a { background-color: red; color: blue; }", "a {  color: blue; }"],
    ["a{background-color:red;color:blue}", "a{color:blue}"],
    ["a { color: blue; background-color: red }", "a { color: blue; background-color: red }"],
    ["a { background-color : #fff !important; }", "a {  }"],
    ["a { background: red; }", "a { background: red; }"],
    ["a { --x-background-color: red; }", "a { --x-background-color: red; }"],
  ])("drops closed background-color declarations in %j", (input, expected) => {
    expect(scopeDocumentSheet(input, "S")).toBe(expected);
  });

  it("drops the task-list checkbox rules and the bullet-hiding task item rules", () => {
    const css = [
      "@import url('https://fonts.example/x.css');",
      ".task-list-item-checkbox { margin: 0; }",
      "ul li.task-list-item { list-style: none; }",
      "ul li.task-list-item { list-style-type: none; }",
      "li.task-list-item p { list-style: none; }",
      "ol li.task-list-item { list-style: inside none; }",
      "@media print { .a, input.task-list-item-checkbox[disabled] { x: 1 } p { y: 2 } }",
      "/* kept */ p { z: 3 }",
    ].join("\n");
    expect(scopeDocumentSheet(css, "S")).toBe(
      [
        "@import url('https://fonts.example/x.css');",
        "",
        "",
        "ul li.task-list-item { list-style-type: none; }",
        "li.task-list-item p { list-style: none; }",
        "",
        "@media print {  p { y: 2 } }",
        "/* kept */ p { z: 3 }",
      ].join("\n"),
    );
  });

  it("keeps strings, comments and at-rule statements with braces or semicolons intact", () => {
    const css = 'a::before { content: "}{;"; } /* { */ b { x: 1 }';
    expect(removeRules(css, () => false)).toBe(css);
    expect(removeRules(css, (sel) => sel === "b")).toBe('a::before { content: "}{;"; } /* { */ ');
  });
});
