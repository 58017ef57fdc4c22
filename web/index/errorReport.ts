// The text that "Copy error details" puts on the clipboard.

export interface ErrorDetails {
  message?: string;
  stack?: string;
  componentStack?: string | null;
}

/** Three parts joined by line ends; an absent part stays as an empty line. */
export function errorReportText(
  error: ErrorDetails | null | undefined,
  componentStack?: string | null,
) {
  const message = error?.message || "Unknown error";
  const stack = error?.stack;
  return [
    "Error: " + message,
    stack ? "\nStack:\n" + stack : "",
    componentStack ? "\nComponent Stack:\n" + componentStack : "",
  ].join("\n");
}
