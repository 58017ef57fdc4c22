// Page layers, top to bottom: index → workspace → viewers → shell and styles → framework and
// locales. A module imports only from its own layer or lower ones; bench/ and the configuration
// files at the top sit above every layer and may use any. Every way of naming a module counts:
// import and export … from, import(), import types, vi.mock and its kin, import.meta.glob. Each
// path is resolved (`@/`, `/` and relative forms alike) to the folder it lands in, and a folder
// missing from the table is refused until it is given its place.
import { existsSync, statSync } from "node:fs";
import { dirname, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

const WEB = dirname(fileURLToPath(import.meta.url));
// "" is the top of web/ itself (vite.config.ts and the like).
const rank = {
  "": -1,
  bench: -1,
  index: 0,
  workspace: 1,
  viewers: 2,
  shell: 3,
  // The sheets the themes load, beside the shell that lists them.
  styles: 3,
  framework: 4,
  locales: 4,
  // Packages, where one is reached by its path (a file the package does not export).
  node_modules: 5,
};

/** The folder of web/ that `path` lies in or is: "" for a file at the top, null outside web/. */
function folderOf(path) {
  const inside = relative(WEB, path);
  if (inside.startsWith("..") || inside === "") return null;
  const parts = inside.split(sep);
  if (parts.length > 1) return parts[0];
  return existsSync(path) && statSync(path).isDirectory() ? parts[0] : "";
}

/** The path a module name leads to, or null for a package. */
function targetOf(name, file) {
  if (name.startsWith("@/")) return resolve(WEB, name.slice(2));
  if (name.startsWith("/")) return resolve(WEB, `.${name}`);
  if (name.startsWith("./") || name.startsWith("../")) return resolve(dirname(file), name);
  return null;
}

const VI_MODULE_CALLS = new Set([
  "mock",
  "doMock",
  "unmock",
  "doUnmock",
  "importActual",
  "importMock",
]);

/** The text of a string literal or a template without expressions; undefined for anything else. */
function literal(node) {
  if (node?.type === "Literal" && typeof node.value === "string") return node.value;
  if (node?.type === "TemplateLiteral" && node.expressions.length === 0)
    return node.quasis[0].value.cooked;
  return undefined;
}

const layers = {
  meta: {
    type: "problem",
    messages: {
      upward:
        "{{from}}/ may not import from {{to}}/, which sits above it: move what both need down, or pass it in.",
      unranked:
        "{{folder}}/ has no place in the page's layers: give it a rank in web/eslint.config.js.",
      outside: "{{name}} lies outside web/: the page imports nothing from the rest of the tree.",
      computed:
        "a module path that leads to no one folder (a computed expression, a pattern over folders) can't be checked against the layers: name the module.",
    },
  },
  create(context) {
    const file = context.filename;
    const from = folderOf(file);
    if (from === null) return {};
    const check = (node, name) => {
      if (name === undefined) {
        if (rank[from] !== -1) context.report({ node, messageId: "computed" });
        return;
      }
      const target = targetOf(name.replace(/^!/, ""), file);
      if (target === null) return;
      const to = folderOf(target);
      if (to === null) {
        context.report({ node, messageId: "outside", data: { name } });
      } else if (!(from in rank)) {
        context.report({ node, messageId: "unranked", data: { folder: from } });
      } else if (to.includes("*")) {
        context.report({ node, messageId: "computed" });
      } else if (!(to in rank)) {
        context.report({ node, messageId: "unranked", data: { folder: to } });
      } else if (rank[to] < rank[from]) {
        context.report({ node, messageId: "upward", data: { from, to } });
      }
    };
    const source = (node) => node.source && check(node.source, literal(node.source));
    return {
      ImportDeclaration: source,
      ExportNamedDeclaration: source,
      ExportAllDeclaration: source,
      ImportExpression: (node) => check(node.source, literal(node.source)),
      TSImportType: (node) => {
        const argument = node.argument?.literal ?? node.argument;
        check(argument, literal(argument));
      },
      TSExternalModuleReference: (node) => check(node.expression, literal(node.expression)),
      CallExpression(node) {
        const { callee } = node;
        if (callee.type !== "MemberExpression" || callee.property.type !== "Identifier") return;
        const vi = callee.object.type === "Identifier" && callee.object.name === "vi";
        const glob =
          callee.object.type === "MetaProperty" &&
          callee.object.meta.name === "import" &&
          callee.property.name === "glob";
        if (vi && VI_MODULE_CALLS.has(callee.property.name)) {
          const [first] = node.arguments;
          // vi.mock(import("…")) is checked as the import() it holds.
          if (first?.type !== "ImportExpression") check(first ?? node, literal(first));
        } else if (glob) {
          const [patterns] = node.arguments;
          const list = patterns?.type === "ArrayExpression" ? patterns.elements : [patterns];
          for (const pattern of list) check(pattern ?? node, literal(pattern));
        }
      },
    };
  },
};

export default tseslint.config(
  { ignores: ["dist/**", "node_modules/**"] },
  ...tseslint.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      // A leading underscore marks what a signature or a destructuring leaves out on purpose.
      "@typescript-eslint/no-unused-vars": [
        "error",
        { argsIgnorePattern: "^_", varsIgnorePattern: "^_", ignoreRestSiblings: true },
      ],
    },
  },
  // The rules of hooks, and effects' and memos' lists of what they read.
  {
    files: ["**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    rules: { "react-hooks/rules-of-hooks": "error", "react-hooks/exhaustive-deps": "error" },
  },
  // Tests poke into results whose shape they have just built.
  { files: ["**/*.test.{ts,tsx}"], rules: { "@typescript-eslint/no-explicit-any": "off" } },
  {
    files: ["**/*.{ts,tsx,js,mjs}"],
    plugins: { tavin: { rules: { layers } } },
    rules: { "tavin/layers": "error" },
  },
);
