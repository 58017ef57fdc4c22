// The name field for a new file or folder, shown under its folder.
import { useTranslation } from "react-i18next";
import { createEntry } from "./treeActions";
import { useInlineName } from "./useInlineName";

export interface InlineCreateInputProps {
  level: number;
  type: "file" | "folder";
  parentPath: string;
  onDone: () => void;
}

export function InlineCreateInput({ level, type, parentPath, onDone }: InlineCreateInputProps) {
  const { t } = useTranslation();
  const field = useInlineName((name) => {
    if (name === "") {
      onDone();
      return;
    }
    void createEntry(parentPath, name, type).finally(onDone);
  }, onDone);
  return (
    <div className="pr-[8px]" style={{ paddingLeft: level * 16 + 32 }}>
      <input
        ref={field.inputRef}
        className="inline-rename-input"
        placeholder={t(
          type === "file" ? "fileTree.fileNamePlaceholder" : "fileTree.folderNamePlaceholder",
        )}
        aria-invalid={field.problem !== null}
        onKeyDown={field.onKeyDown}
        onBlur={field.onBlur}
      />
      {field.problem && <InlineProblem text={field.problem} />}
    </div>
  );
}

export function InlineProblem({ text }: { text: string }) {
  return (
    <div
      role="alert"
      className="inline-name-problem mt-[2px] text-[0.75rem] whitespace-normal text-[var(--theme-error)]"
    >
      {text}
    </div>
  );
}
