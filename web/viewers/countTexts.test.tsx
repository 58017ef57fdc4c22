// Counts as a person reads them: the catalogues' singular and plural forms through the real
// localisation layer, in English and in Russian (which has four forms).
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { CsvViewer } from "./csv/CsvViewer";
import { JsonViewer } from "./json/JsonViewer";
import { IniViewer, PropertiesViewer } from "./keyvalue/keyValueViewers";
import { setLocalisationLanguage } from "@/locales/i18n";

afterEach(() => act(() => setLocalisationLanguage("en")));

function collapsedSummaries(content: string): string[] {
  render(<JsonViewer content={content} fileName="a.json" />);
  fireEvent.click(document.querySelectorAll(".viewer-header button")[1]); // collapse all
  return [...document.querySelectorAll(".data-tree-row")].map((row) => row.textContent ?? "");
}

const csvCount = (content: string) => {
  render(<CsvViewer content={content} fileName="a.csv" />);
  return document.querySelector(".csv-count")!.textContent;
};

const sectionAsides = () =>
  [...document.querySelectorAll(".collapsible-section > button > :last-child")].map(
    (el) => el.textContent,
  );

/** The properties header's counts and each group's count. */
const propertiesCounts = (content: string) => {
  render(<PropertiesViewer content={content} fileName="a.properties" />);
  const header = document.querySelector('[data-testid="viewer-header"]')!.textContent ?? "";
  return [/\(.*\)/.exec(header)?.[0], ...sectionAsides()];
};

const iniCounts = (content: string) => {
  render(<IniViewer content={content} fileName="a.ini" />);
  return sectionAsides();
};

describe.each([
  {
    language: "en",
    one: ["▶a:{1 key}", "▶b:[1 item]"],
    two: ["▶a:{2 keys}", "▶b:[2 items]"],
    csvOne: "1 row × 1 column",
    csvFive: "5 rows × 2 columns",
    propertiesOne: ["(1 namespace, 1 key)", "1 key"],
    propertiesFive: ["(2 namespaces, 5 keys)", "4 keys", "1 key"],
    ini: ["1 key", "5 keys"],
  },
  {
    language: "ru",
    one: ["▶a:{1 ключ}", "▶b:[1 элемент]"],
    two: ["▶a:{2 ключа}", "▶b:[2 элемента]"],
    csvOne: "1 строка × 1 столбец",
    csvFive: "5 строк × 2 столбца",
    propertiesOne: ["(1 пространство имён, 1 ключ)", "1 ключ"],
    propertiesFive: ["(2 пространства имён, 5 ключей)", "4 ключа", "1 ключ"],
    ini: ["1 ключ", "5 ключей"],
  },
] as const)("$language counts", (counts) => {
  const { language, one, two, csvOne, csvFive } = counts;
  beforeEach(() => act(() => setLocalisationLanguage(language)));

  it("name one key and one item in the singular, more in the plural", () => {
    expect(collapsedSummaries('{"a": {"x": 1}, "b": [1]}')).toEqual(one);
  });

  it("name two keys and items in the plural", () => {
    expect(collapsedSummaries('{"a": {"x": 1, "y": 2}, "b": [1, 2]}')).toEqual(two);
  });

  it("count the table's rows and columns", () => {
    expect(csvCount("h\nv\n")).toBe(csvOne);
  });

  it("count five rows", () => {
    expect(csvCount("h,i\n1,1\n2,2\n3,3\n4,4\n5,5\n")).toBe(csvFive);
  });

  it("count the properties file's groups and keys, and an INI section's keys", () => {
    expect(propertiesCounts("a.x=1\n")).toEqual(counts.propertiesOne);
    cleanup();
    expect(propertiesCounts("a.x=1\na.y=2\na.z=3\na.w=4\nb=5\n")).toEqual(counts.propertiesFive);
    cleanup();
    expect(iniCounts("a=1\n[db]\nh=1\ni=2\nj=3\nk=4\nl=5\n")).toEqual(counts.ini);
  });
});
