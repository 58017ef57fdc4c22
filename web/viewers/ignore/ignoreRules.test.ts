import {
  classifyIgnoreRule,
  ignoreToolLabel,
  parseIgnoreRules,
  parseRobotsRules,
  serializeIgnoreRules,
  setIgnoreRuleEnabled,
} from "./ignoreRules";

describe("classifyIgnoreRule", () => {
  it.each([
    ["build/", { pattern: "build/", type: "folder", isNegation: false }],
    ["*.log", { pattern: "*.log", type: "glob", isNegation: false }],
    ["!keep.txt ", { pattern: "keep.txt", type: "file", isNegation: true }],
    ["src/{a,b}", { pattern: "src/{a,b}", type: "glob", isNegation: false }],
  ])("classifies %j", (text, rule) => {
    expect(classifyIgnoreRule(text)).toEqual(rule);
  });
});

describe("parseIgnoreRules", () => {
  const file =
    "node_modules/\n# Logs\n# *.log\n*.tmp\n\n#\n# Build output\n#\ndist\n!dist/keep\n# see http://x\n# notes.md\n";

  it("reads headings, disabled rules and line numbers", () => {
    const sections = parseIgnoreRules(file);
    expect(
      sections.map((s) => [s.name, s.entries.map((r) => [r.pattern, r.enabled, r.lineIndex])]),
    ).toEqual([
      ["", [["node_modules/", true, 1]]],
      [
        "Logs",
        [
          ["*.log", false, 3],
          ["*.tmp", true, 4],
        ],
      ],
      [
        "Build output",
        [
          ["dist", true, 9],
          ["dist/keep", true, 10],
          ["see http://x", false, 11],
          ["notes.md", false, 12],
        ],
      ],
    ]);
    expect(sections[2].entries[1].isNegation).toBe(true);
  });

  it("writes sections back in ignore form", () => {
    expect(serializeIgnoreRules(parseIgnoreRules("a\n# S\n# *.log\n!b"))).toBe(
      "a\n\n# S\n# *.log\n!b",
    );
  });
});

describe("setIgnoreRuleEnabled", () => {
  it.each([
    ["# *.log\n", 1, true, "*.log\n"],
    ["x\r\n*.log\r\n", 2, false, "x\r\n# *.log\r\n"],
    ["!keep", 1, false, "# !keep"],
  ])("switches line %#", (text, line, enabled, expected) => {
    expect(setIgnoreRuleEnabled(text, line, enabled)).toBe(expected);
  });

  it("writes nothing when the rule already has that state", () => {
    expect(setIgnoreRuleEnabled("*.log", 1, true)).toBeNull();
    expect(setIgnoreRuleEnabled("*.log", 4, false)).toBeNull();
  });
});

describe("parseRobotsRules", () => {
  it("reads user agents and directives", () => {
    const robots =
      "# c\nUser-agent: a\nUser-agent: b\nDisallow:\nDisallow: /private/\nAllow: /*.css\nSitemap: https://x/s.xml\nHost: x\n\nuser-agent: c\n";
    expect(parseRobotsRules(robots)).toEqual([
      {
        name: "User-agent: b",
        entries: [
          { pattern: "(Disallow)", type: "file", enabled: true, isNegation: false, lineIndex: 4 },
          { pattern: "/private/", type: "folder", enabled: true, isNegation: true, lineIndex: 5 },
          { pattern: "/*.css", type: "glob", enabled: true, isNegation: false, lineIndex: 6 },
          {
            pattern: "https://x/s.xml",
            type: "file",
            enabled: true,
            isNegation: false,
            lineIndex: 7,
          },
        ],
      },
    ]);
  });

  it("starts with the section for every agent", () => {
    expect(parseRobotsRules("Crawl-delay: 5")[0].name).toBe("User-agent: *");
  });
});

describe("ignoreToolLabel", () => {
  it.each([
    [".gitignore", "Git"],
    [".agignore", "ag (Silver Searcher)"],
    [".ignore", "ag / rg / fd"],
    [".coverageignore", "Coverage.py"],
    ["llms.txt", "LLMs / AI Crawlers"],
    [".myignore", "Ignore"],
    ["constructor", "Ignore"],
  ])("labels %s", (name, label) => {
    expect(ignoreToolLabel(name)).toBe(label);
  });
});
