// The name field for a new file or folder, shown under its folder.
import type { CSSProperties } from "react";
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
    <div style={{ paddingLeft: level * 16 + 32, paddingRight: 8 }}>
      <input
        ref={field.inputRef}
        className="inline-rename-input"
        placeholder={t(
          type === "file" ? "fileTree.fileNamePlaceholder" : "fileTree.folderNamePlaceholder",
        )}
        aria-invalid={field.problem !== null}
        onKeyDown={field.onKeyDown}
        onBlur={field.onBlur}
        style={inputStyle}
      />
      {field.problem && <InlineProblem text={field.problem} />}
    </div>
  );
}

export function InlineProblem({ text }: { text: string }) {
  return (
    <div role="alert" className="inline-name-problem" style={problemStyle}>
      {text}
    </div>
  );
}

export const inputStyle: CSSProperties = {
  width: "100%",
  boxSizing: "border-box",
  height: 24,
  padding: "0 6px",
  fontSize: "0.8125rem",
  border: "1px solid var(--theme-accent-primary)",
  borderRadius: 3,
  background: "var(--theme-bg-primary)",
  color: "var(--theme-text-primary)",
  outline: "none",
};

const problemStyle: CSSProperties = {
  marginTop: 2,
  fontSize: "0.75rem",
  color: "var(--theme-error)",
  whiteSpace: "normal",
};
