import { useTranslation } from "react-i18next";
import {
  useSettingsStore,
  type EditorCursorStyle,
  type EditorRenderLineHighlight,
  type EditorRenderWhitespace,
  type EditorViewMode,
  type SettingsKey,
} from "@/shell/stores/settingsStore";
import { ButtonGroup, Field, Section, Select, Switch } from "./controls";
import { storeSetting } from "./storeSetting";

type EditorSwitchKey = Extract<
  SettingsKey,
  | "editorLineNumbers"
  | "editorZebraStriping"
  | "editorMinimap"
  | "editorIndentGuides"
  | "editorBracketPairGuides"
  | "editorWordWrap"
  | "editorFontLigatures"
  | "editorFormatOnType"
  | "editorFormatOnPaste"
>;

/** The catalogue name of a switch: the key without its prefix, first letter lower-case. */
function labelName(key: EditorSwitchKey): string {
  const bare = key.slice("editor".length);
  return bare.charAt(0).toLowerCase() + bare.slice(1);
}

export function EditorTab() {
  const { t } = useTranslation();
  const s = useSettingsStore();

  const sw = (key: EditorSwitchKey) => (
    <Switch
      key={key}
      label={t(`settings.editor.${labelName(key)}`)}
      description={t(`settings.editor.${labelName(key)}Desc`)}
      checked={s[key]}
      onChange={(v) => storeSetting(key, v)}
    />
  );
  const options = <V extends string>(prefix: string, values: V[]) =>
    values.map((value) => ({ value, label: t(`${prefix}.${value}`) }));

  return (
    <>
      <div className="mb-[24px]">
        <Field
          label={t("settings.editor.defaultViewMode")}
          description={t("settings.editor.defaultViewModeDesc")}
        >
          <ButtonGroup<EditorViewMode>
            label={t("settings.editor.defaultViewMode")}
            options={[
              { value: "raw", label: t("editor.raw") },
              { value: "split", label: t("editor.split") },
              { value: "preview", label: t("editor.previewLabel") },
            ]}
            value={s.defaultEditorViewMode}
            onChange={(v) => storeSetting("defaultEditorViewMode", v)}
          />
        </Field>
      </div>
      <Section title={t("settings.editor.display")}>
        {sw("editorLineNumbers")}
        {sw("editorZebraStriping")}
        {sw("editorMinimap")}
        <Field label={t("settings.editor.highlightCurrentLine")}>
          <Select<EditorRenderLineHighlight>
            label={t("settings.editor.highlightCurrentLine")}
            options={options("settings.editor.highlightOptions", ["none", "gutter", "line", "all"])}
            value={s.editorRenderLineHighlight}
            onChange={(v) => storeSetting("editorRenderLineHighlight", v)}
          />
        </Field>
        <Field label={t("settings.editor.showWhitespace")}>
          <Select<EditorRenderWhitespace>
            label={t("settings.editor.showWhitespace")}
            options={options("settings.editor.whitespaceOptions", [
              "none",
              "boundary",
              "selection",
              "trailing",
              "all",
            ])}
            value={s.editorRenderWhitespace}
            onChange={(v) => storeSetting("editorRenderWhitespace", v)}
          />
        </Field>
        <Field label={t("settings.editor.cursorStyle")}>
          <Select<EditorCursorStyle>
            label={t("settings.editor.cursorStyle")}
            options={options("settings.editor.cursorOptions", ["line", "block", "underline"])}
            value={s.editorCursorStyle}
            onChange={(v) => storeSetting("editorCursorStyle", v)}
          />
        </Field>
      </Section>
      <Section title={t("settings.editor.guides")}>
        {sw("editorIndentGuides")}
        {sw("editorBracketPairGuides")}
      </Section>
      <Section title={t("settings.editor.text")}>
        {sw("editorWordWrap")}
        {sw("editorFontLigatures")}
      </Section>
      <Section title={t("settings.editor.autoFormat")}>
        {sw("editorFormatOnType")}
        {sw("editorFormatOnPaste")}
      </Section>
    </>
  );
}
