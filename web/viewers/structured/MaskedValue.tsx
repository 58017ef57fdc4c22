import { useState, type ReactNode } from "react";
import { LockIcon } from "../shared/icons";

export interface MaskedValueProps {
  isMasked: boolean;
  /** The value as text; its length decides the number of dots. */
  rawValue: string;
  /** The value as the viewer renders it. */
  children: ReactNode;
}

export const maskDots = (rawValue: string) =>
  "•".repeat(Math.min(16, Math.max(6, rawValue.length)));

/** Hides a secret-looking value behind dots; the real value shows while the pointer rests on it. */
export function MaskedValue({ isMasked, rawValue, children }: MaskedValueProps) {
  const [revealed, setRevealed] = useState(false);
  if (!isMasked) return <>{children}</>;
  return (
    <span
      className="masked-value inline-flex items-center gap-1"
      onMouseEnter={() => setRevealed(true)}
      onMouseLeave={() => setRevealed(false)}
    >
      {revealed ? (
        <span className="select-text underline decoration-dashed">{rawValue}</span>
      ) : (
        <>
          <LockIcon size={11} className="shrink-0 text-[var(--theme-text-muted)]" />
          <span className="masked-dots text-[var(--theme-text-muted)]">{maskDots(rawValue)}</span>
        </>
      )}
    </span>
  );
}
