// The names of environment files, shown as INI whatever their extension.

export function isEnvFile(name: string): boolean {
  return (
    name === ".env" ||
    name === "_env" ||
    name === "env" ||
    name.startsWith(".env.") ||
    name.startsWith("_env.") ||
    name.startsWith("env.")
  );
}
