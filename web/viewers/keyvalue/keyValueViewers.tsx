// The two formats of the key-value viewer: INI (and .env) sections, and properties grouped by
// the key's first part.
import type { ViewerProps } from "../types";
import { isEnvFile } from "./envFiles";
import { editIniEntry, parseIni, type IniSection } from "./ini";
import { KeyValueViewer, type KeyValueFormat } from "./KeyValueViewer";
import { editPropertyEntry, groupProperties, parseProperties } from "./properties";
import { PropertyValue } from "./PropertyValue";

const VALUE_COLOR = "text-[var(--data-string,#22863a)]";

const keyColumn = (longest: number, least: number, most: number) =>
  Math.min(most, Math.max(least, longest + 2));

// Named sections by name, nameless ones by position.
const sectionKey = (section: IniSection, index: number) =>
  section.name !== "" ? `name:${section.name}` : `at:${index}`;

const INI: KeyValueFormat = {
  name: "ini",
  sectionsClass: "ini-sections",
  read(content, fileName, t) {
    const sections = parseIni(content);
    const env = isEnvFile(fileName);
    const longest = Math.max(0, ...sections.flatMap((s) => s.entries.map((e) => e.key.length)));
    return {
      label: env ? "ENV" : "INI",
      keyChars: keyColumn(longest, 10, 40),
      sections: sections.map((section, sectionIndex) => ({
        id: sectionKey(section, sectionIndex),
        title: `[${section.name !== "" ? section.name : t("viewers.ini.globalSection")}]`,
        // A .env file's leading lines are no section of their own.
        plain: env && section.name === "",
        rows: section.entries.map((entry, entryIndex) => ({
          id: entryIndex,
          key: entry.key,
          value: entry.value,
          label: `${section.name}.${entry.key}`,
          rewrite: (text, field, replacement) =>
            editIniEntry(text, sectionIndex, entryIndex, field, replacement),
        })),
      })),
    };
  },
  showValue: (value) => <span className={VALUE_COLOR}>{value}</span>,
  valueFieldClass: VALUE_COLOR,
};

/** The part of a key after its first dot, when there is one. */
function keyRest(key: string): string | null {
  const dot = key.indexOf(".");
  return dot < 0 || dot === key.length - 1 ? null : key.slice(dot + 1);
}

const PROPERTIES: KeyValueFormat = {
  name: "properties",
  sectionsClass: "properties-groups",
  read(content, _fileName, t) {
    const entries = parseProperties(content);
    const groups = groupProperties(entries);
    // Grouping keeps the entry objects, so each finds its place in the file.
    const fileIndex = new Map(entries.map((entry, i) => [entry, i]));
    const longest = Math.max(0, ...entries.map((e) => (keyRest(e.key) ?? e.key).length));
    return {
      label: "PROPERTIES",
      separator: "·",
      counts: t("viewers.properties.counts", {
        namespaces: t("viewers.properties.namespaces", { count: groups.length }),
        keys: t("viewers.json.keys", { count: entries.length }),
      }),
      keyChars: keyColumn(longest, 12, 50),
      sections: groups.map((group) => ({
        id: group.prefix,
        title: group.prefix,
        plain: false,
        rows: group.entries.map((entry) => {
          const index = fileIndex.get(entry) ?? -1;
          return {
            id: index,
            key: entry.key,
            value: entry.value,
            prefix: keyRest(entry.key) === null ? undefined : group.prefix,
            title: entry.key,
            label: entry.key,
            rewrite: (text, field, replacement) =>
              editPropertyEntry(text, index, field, replacement),
          };
        }),
      })),
    };
  },
  showValue: (value) => <PropertyValue value={value} />,
};

export function IniViewer(props: ViewerProps) {
  return <KeyValueViewer {...props} format={INI} />;
}

export function PropertiesViewer(props: ViewerProps) {
  return <KeyValueViewer {...props} format={PROPERTIES} />;
}
