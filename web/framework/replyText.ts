// Turning a reply's JSON text into its value. A large file's text never comes this way: it
// arrives as the string itself (see bridge.ts).

/** The value of a JSON text, or the text itself when it is no JSON. */
export function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}
