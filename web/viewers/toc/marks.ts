import type { CSSProperties } from "react";

/** The bullet drawn before an outline entry, by heading level. */
export const tocMarks: Record<number, CSSProperties> = {
  1: { width: "0.5rem", height: "0.5rem", borderRadius: "9999px", opacity: 1 },
  2: { width: "0.375rem", height: "0.375rem", borderRadius: "9999px", opacity: 0.8 },
  3: { width: "0.375rem", height: "0.375rem", borderRadius: "0.25rem", opacity: 0.7 },
  4: { width: "0.25rem", height: "0.25rem", borderRadius: "9999px", opacity: 0.6 },
  5: { width: "0.25rem", height: "0.25rem", borderRadius: "0.25rem", opacity: 0.5 },
  6: { width: "0.25rem", height: "0.25rem", borderRadius: "0", opacity: 0.4 },
};
