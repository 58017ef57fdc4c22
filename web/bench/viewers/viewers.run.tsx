// Opening large documents in the viewers, beside the bare parse of the same text in the same run.
// Run: bench/viewers.sh
import { fireEvent, render } from "@testing-library/react";
import { CsvViewer } from "@/viewers/csv/CsvViewer";
import { parseDelimited } from "@/viewers/csv/delimited";
import { JsonViewer } from "@/viewers/json/JsonViewer";
import { LogViewer } from "@/viewers/log/LogViewer";
import { parseLogLines } from "@/viewers/log/logLevels";
import { topLevelNodes } from "@/viewers/structured/dataTree";
import { layoutDataGraph } from "@/viewers/structured/graphLayout";
import { bigCsv, bigJson, bigLog } from "./corpus";
import { report } from "./measure";

it("opens large documents", () => {
  const json = bigJson();
  report(
    `JSON, ${(json.length / 1e6).toFixed(1)} MB`,
    ["JSON.parse", () => JSON.parse(json)],
    [
      ["tree view opens", () => render(<JsonViewer content={json} fileName="big.json" />)],
      ["graph layout (with parse)", () => layoutDataGraph(topLevelNodes(JSON.parse(json)))],
      [
        "graph view opens",
        () => {
          const view = render(<JsonViewer content={json} fileName="big.json" />);
          fireEvent.click(view.container.querySelectorAll(".view-switch button")[1]);
        },
      ],
    ],
  );

  const csv = bigCsv();
  report(
    "CSV, 100,000 rows",
    ["parseDelimited", () => parseDelimited(csv)],
    [
      [
        "opens, sorts and filters",
        () => {
          const view = render(<CsvViewer content={csv} fileName="big.csv" />);
          fireEvent.click(view.container.querySelectorAll("th")[4]);
          fireEvent.change(view.container.querySelector("input")!, { target: { value: "city 5" } });
        },
      ],
    ],
  );

  const log = bigLog();
  report(
    "log, 200,000 lines",
    ["parseLogLines", () => parseLogLines(log)],
    [
      [
        "opens and filters to errors",
        () => {
          const view = render(<LogViewer content={log} fileName="big.log" />);
          fireEvent.change(view.container.querySelector("select")!, { target: { value: "error" } });
        },
      ],
    ],
  );
});
