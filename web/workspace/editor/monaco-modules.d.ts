// The editor core entry has no declarations of its own; it exports the same API as the package.
declare module "monaco-editor/esm/vs/editor/edcore.main.js" {
  export * from "monaco-editor";
}
