// Counts as a person reads them: the catalogues' singular and plural forms through the real
// localisation layer, in English and in Russian (which has four forms).
import { act, fireEvent, render } from "@testing-library/react";
import { CsvViewer } from "./csv/CsvViewer";
import { JsonViewer } from "./json/JsonViewer";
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

describe.each([
  {
    language: "en",
    one: ["▶a:{1 key}", "▶b:[1 item]"],
    two: ["▶a:{2 keys}", "▶b:[2 items]"],
    csvOne: "1 row × 1 column",
    csvFive: "5 rows × 2 columns",
  },
  {
    language: "ru",
    one: ["▶a:{1 ключ}", "▶b:[1 элемент]"],
    two: ["▶a:{2 ключа}", "▶b:[2 элемента]"],
    csvOne: "1 строка × 1 столбец",
    csvFive: "5 строк × 2 столбца",
  },
] as const)("$language counts", ({ language, one, two, csvOne, csvFive }) => {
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
});
