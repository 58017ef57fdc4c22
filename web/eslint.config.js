// Page layers, top to bottom: index → workspace → viewers → shell → framework and locales.
// A module imports only from its own layer or lower ones; bench/ sits outside and may use any.
import tseslint from "typescript-eslint";

const rank = { index: 0, workspace: 1, viewers: 2, shell: 3, framework: 4, locales: 4 };

const upwardImports = (layer) =>
  Object.keys(rank)
    .filter((other) => rank[other] < rank[layer])
    .map((other) => ({
      regex: `^(@/|(\\.\\./)+)${other}(/|$)`,
      message: `${layer}/ may not import from ${other}/, which sits above it: move what both need down, or pass it in.`,
    }));

const layerRules = Object.keys(rank)
  .filter((layer) => rank[layer] > 0)
  .map((layer) => ({
    files: [`${layer}/**/*.{ts,tsx}`],
    rules: { "no-restricted-imports": ["error", { patterns: upwardImports(layer) }] },
  }));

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
  // Tests poke into results whose shape they have just built.
  { files: ["**/*.test.{ts,tsx}"], rules: { "@typescript-eslint/no-explicit-any": "off" } },
  ...layerRules,
);
