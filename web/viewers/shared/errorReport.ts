/** The text copied by the error view's report button. */
export function buildErrorReport(
  fileName: string | undefined,
  error: { message?: string; stack?: string } | null | undefined,
  componentStack: string | null | undefined,
): string {
  const lines = [`File: ${fileName || "unknown"}`, `Error: ${error?.message || "Unknown error"}`];
  if (error?.stack) lines.push("", "Stack:", error.stack);
  if (componentStack) lines.push("", "Component Stack:", componentStack);
  return lines.join("\n");
}
