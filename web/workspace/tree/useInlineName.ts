// The shared behaviour of the in-place name fields: they take the focus on the next frame and
// ignore anything before it, submit once (Enter followed by the blur it causes is one
// submission), and refuse names that are no single entry of a folder, in place.
import { useEffect, useRef, useState, type KeyboardEvent, type RefObject } from "react";
import { invalidEntryName } from "@/workspace/shared/paths";

export interface InlineName {
  inputRef: RefObject<HTMLInputElement | null>;
  problem: string | null;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  onBlur: () => void;
}

/**
 * `submit` receives the trimmed text; it is called at most once, and never for a name that
 * `invalidEntryName` refuses. `focus` runs on the focus frame (to select part of the text).
 */
export function useInlineName(
  submit: (name: string) => void,
  cancel: () => void,
  focus?: (input: HTMLInputElement) => void,
): InlineName {
  const inputRef = useRef<HTMLInputElement | null>(null);
  const ready = useRef(false);
  const submitted = useRef(false);
  const [problem, setProblem] = useState<string | null>(null);

  useEffect(() => {
    // The next frame, or a short time where frames are held back (a page that is not shown).
    let taken = false;
    const take = () => {
      if (taken) return;
      taken = true;
      const input = inputRef.current;
      if (!input) return;
      input.focus();
      focus?.(input);
      ready.current = true;
    };
    const frame = requestAnimationFrame(take);
    const timer = setTimeout(take, 50);
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the focus is taken once, when the field appears
  }, []);

  const trySubmit = () => {
    if (!ready.current || submitted.current) return;
    const name = (inputRef.current?.value ?? "").trim();
    const refused = name === "" ? null : invalidEntryName(name);
    if (refused) {
      setProblem(refused);
      return;
    }
    submitted.current = true;
    submit(name);
  };

  return {
    inputRef,
    problem,
    onKeyDown: (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        trySubmit();
      } else if (event.key === "Escape") {
        event.preventDefault();
        if (submitted.current) return;
        submitted.current = true;
        cancel();
      }
    },
    onBlur: trySubmit,
  };
}
