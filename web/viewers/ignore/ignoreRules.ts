export type IgnoreRuleType = "folder" | "glob" | "file";

export interface IgnoreRule {
  pattern: string;
  type: IgnoreRuleType;
  enabled: boolean;
  isNegation: boolean;
  lineIndex: number;
}

export interface IgnoreSection {
  name: string;
  entries: IgnoreRule[];
}

export function classifyIgnoreRule(text: string): {
  pattern: string;
  type: IgnoreRuleType;
  isNegation: boolean;
} {
  let pattern = text.trim();
  const isNegation = pattern.startsWith("!");
  if (isNegation) pattern = pattern.slice(1);
  const type: IgnoreRuleType = pattern.endsWith("/")
    ? "folder"
    : /[*?[\]{}]/.test(pattern)
      ? "glob"
      : "file";
  return { pattern, type, isNegation };
}

// A commented-out line that looks like a pattern is a disabled rule; other comments are headings.
function looksLikeRule(comment: string): boolean {
  return /[*?[\]/!]/.test(comment) || /\.\w{1,6}$/.test(comment);
}

export function parseIgnoreRules(text: string): IgnoreSection[] {
  const sections: IgnoreSection[] = [];
  let current: IgnoreSection = { name: "", entries: [] };
  text.split("\n").forEach((raw, i) => {
    const line = raw.trim();
    if (line === "") return;
    const lineIndex = i + 1;
    if (!line.startsWith("#")) {
      current.entries.push({ ...classifyIgnoreRule(line), enabled: true, lineIndex });
      return;
    }
    const comment = line.slice(1).trim();
    // A bare "#" only frames a heading; taken as one it would cut the section in two.
    if (comment === "") return;
    if (looksLikeRule(comment)) {
      current.entries.push({ ...classifyIgnoreRule(comment), enabled: false, lineIndex });
      return;
    }
    if (current.entries.length > 0 || current.name !== "") sections.push(current);
    current = { name: comment, entries: [] };
  });
  if (current.entries.length > 0 || current.name !== "") sections.push(current);
  return sections;
}

const ROBOTS_DIRECTIVE = /^(allow|disallow|sitemap|crawl-delay)\s*:(.*)$/i;

export function parseRobotsRules(text: string): IgnoreSection[] {
  const sections: IgnoreSection[] = [];
  let current: IgnoreSection = { name: "User-agent: *", entries: [] };
  text.split("\n").forEach((raw, i) => {
    const line = raw.trim();
    if (line === "" || line.startsWith("#")) return;
    const agent = /^[Uu]ser-agent\s*:(.*)$/.exec(line);
    if (agent && agent[1].trim() !== "") {
      if (current.entries.length > 0) sections.push(current);
      current = { name: `User-agent: ${agent[1].trim()}`, entries: [] };
      return;
    }
    const directive = ROBOTS_DIRECTIVE.exec(line);
    if (!directive) return;
    const value = directive[2].trim();
    current.entries.push({
      pattern: value === "" ? `(${directive[1]})` : value,
      type: value.endsWith("/") ? "folder" : value.includes("*") ? "glob" : "file",
      enabled: true,
      isNegation: directive[1].toLowerCase() === "disallow" && value !== "",
      lineIndex: i + 1,
    });
  });
  if (current.entries.length > 0) sections.push(current);
  return sections;
}

export function serializeIgnoreRules(sections: IgnoreSection[]): string {
  return sections
    .map((section) => {
      const lines = section.entries.map((rule) => {
        const text = rule.isNegation ? `!${rule.pattern}` : rule.pattern;
        return rule.enabled ? text : `# ${text}`;
      });
      if (section.name !== "") lines.unshift(`# ${section.name}`);
      return lines.join("\n");
    })
    .join("\n\n");
}

const CRAWLER_FILES = new Set(["robots.txt", "llms.txt", ".ai-rules"]);

export function isCrawlerRuleFile(fileName: string): boolean {
  return CRAWLER_FILES.has(fileName);
}

/**
 * The text after switching the rule on line `lineIndex` (1-based): that line alone is commented out or
 * uncommented. Null when the line holds no rule or already has that state.
 */
export function setIgnoreRuleEnabled(
  text: string,
  lineIndex: number,
  enabled: boolean,
): string | null {
  const lines = text.split("\n");
  const raw = lines[lineIndex - 1];
  if (raw === undefined) return null;
  const ending = raw.endsWith("\r") ? "\r" : "";
  const line = raw.trim();
  if (line === "") return null;
  const commented = line.startsWith("#");
  if (commented !== enabled) return null;
  lines[lineIndex - 1] = (enabled ? line.slice(1).trim() : `# ${line}`) + ending;
  return lines.join("\n");
}

export const IGNORE_TOOL_LABELS: Record<string, string> = {
  ".gitignore": "Git",
  ".gitignore_global": "Git (global)",
  ".hgignore": "Mercurial",
  ".svnignore": "Subversion",
  ".p4ignore": "Perforce",
  ".bzrignore": "Bazaar",
  ".cvsignore": "CVS",
  ".npmignore": "npm",
  ".prettierignore": "Prettier",
  ".eslintignore": "ESLint",
  ".stylelintignore": "Stylelint",
  ".dockerignore": "Docker",
  ".helmignore": "Helm",
  ".terraformignore": "Terraform",
  ".nugetignore": "NuGet",
  ".cargoignore": "Cargo",
  ".coverageignore": "Coverage.py",
  ".sonarignore": "SonarQube",
  ".semgrepignore": "Semgrep",
  ".trivyignore": "Trivy",
  ".banditignore": "Bandit",
  ".dropboxignore": "Dropbox",
  ".syncignore": "Syncthing",
  ".stignore": "Syncthing",
  ".backupignore": "Backup",
  ".rsyncignore": "rsync",
  ".rcloneignore": "rclone",
  ".duplicatiignore": "Duplicati",
  ".agignore": "ag (Silver Searcher)",
  ".rgignore": "ripgrep",
  ".fdignore": "fd",
  ".ignore": "ag / rg / fd",
  ".notmuchignore": "Notmuch",
  ".jshintignore": "JSHint",
  ".bazelignore": "Bazel",
  ".buckignore": "Buck",
  ".vscodeignore": "VS Code",
  ".jediignore": "Jedi",
  "robots.txt": "Web Crawlers",
  "llms.txt": "LLMs / AI Crawlers",
  ".ai-rules": "AI Crawlers",
};

export function ignoreToolLabel(fileName: string): string {
  return Object.prototype.hasOwnProperty.call(IGNORE_TOOL_LABELS, fileName)
    ? IGNORE_TOOL_LABELS[fileName]
    : "Ignore";
}
