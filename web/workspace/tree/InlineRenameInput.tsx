// The in-place rename field that replaces a row; the stem of the name is selected.
import type { ReactNode } from "react";
import { InlineProblem } from "./InlineCreateInput";
import { renameEntry } from "./treeActions";
import { useInlineName } from "./useInlineName";

export interface InlineRenameInputProps {
  currentName: string;
  nodePath: string;
  paddingLeft: number;
  onDone: () => void;
  children?: ReactNode;
}

/** The part of the name selected at first: up to the last "." unless that is the first one. */
export function stemLength(name: string): number {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? dot : name.length;
}

export function InlineRenameInput({
  currentName,
  nodePath,
  paddingLeft,
  onDone,
  children,
}: InlineRenameInputProps) {
  const field = useInlineName(
    (name) => {
      if (name === "" || name === currentName) {
        onDone();
        return;
      }
      void renameEntry(nodePath, name).finally(onDone);
    },
    onDone,
    (input) => input.setSelectionRange(0, stemLength(currentName)),
  );
  return (
    <div className="pr-[8px]" style={{ paddingLeft }}>
      <div className="flex h-[26px] items-center gap-[4px]">
        {children}
        <input
          ref={field.inputRef}
          className="inline-rename-input flex-1"
          defaultValue={currentName}
          aria-invalid={field.problem !== null}
          onKeyDown={field.onKeyDown}
          onBlur={field.onBlur}
        />
      </div>
      {field.problem && <InlineProblem text={field.problem} />}
    </div>
  );
}
