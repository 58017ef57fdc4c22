// The large Markdown document of the benchmarks: sections with code blocks and lists, a table
// every tenth section, repeated headings (numbered ids), references and footnotes defined at
// the end, until the text reaches the wanted size.
export function largeMarkdown(bytes) {
  const parts = [
    "# Changelog\n\nEvery release, newest first. See [the guide][guide] and the note[^about].\n",
  ];
  let size = parts[0].length;
  for (let i = 0; size < bytes; i++) {
    const lines = [
      `## Release ${i}`,
      "",
      `Fixes and changes in release ${i}, with *emphasis*, \`inline code\` and a [link](https://example.org/${i}).`,
      "",
      "### Changes",
      "",
      `- Reworked the parser for case ${i}`,
      "- Faster start-up on large folders",
      "  - nested detail with **bold** text",
      "- See [the guide][guide]",
      "",
      "```ts",
      `export function release${i}(input: string): number {`,
      "  // counts the words of the input",
      "  return input.split(/\\s+/).filter(Boolean).length;",
      "}",
      "```",
      "",
    ];
    if (i % 10 === 0) {
      lines.push("| Area | Before | After |", "|---|---:|---:|");
      for (let r = 0; r < 5; r++) lines.push(`| part ${r} | ${r * 3} ms | ${r} ms |`);
      lines.push("");
    }
    const text = lines.join("\n") + "\n";
    parts.push(text);
    size += text.length;
  }
  parts.push(
    '[guide]: https://example.org/guide "The guide"\n\n[^about]: Generated for the benchmark.\n',
  );
  return parts.join("");
}

// A project's README with math and code: prose, inline and display formulas and highlighted code
// in several languages, until the text reaches the wanted size.
export function readmeMarkdown(bytes) {
  const parts = ["# Project\n\nA library for numerical work, with *examples* and `code`.\n\n"];
  let size = parts[0].length;
  for (let i = 0; size < bytes; i++) {
    const text = [
      `## Topic ${i}`,
      "",
      `The energy $E_${i} = m c^2$ and the sum $\\sum_{k=1}^{${i + 2}} k^2$ appear in step ${i}.`,
      "",
      "$$",
      `\\int_0^{${i + 1}} e^{-x^2}\\,dx \\approx \\frac{\\sqrt{\\pi}}{2} + \\frac{a_${i}}{b}`,
      "$$",
      "",
      "```python",
      `def step_${i}(values):`,
      "    # squares the values and sums them",
      "    return sum(v * v for v in values)",
      "```",
      "",
      "```js",
      `export const step${i} = (values) => values.reduce((a, v) => a + v * v, 0);`,
      "```",
      "",
    ].join("\n");
    parts.push(text + "\n");
    size += text.length + 1;
  }
  return parts.join("");
}
