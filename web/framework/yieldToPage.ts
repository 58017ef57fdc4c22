// Long work on the page's thread is cut into pieces; between two of them the page draws and
// answers input.

/** Resolves in a later task, after whatever the page had waiting. */
export function yieldToPage(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}
