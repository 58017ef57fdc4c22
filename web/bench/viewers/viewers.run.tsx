// Opening large documents in the viewers, beside the bare parse of the same text in the same run.
// Run: bench/viewers.sh
import { fireEvent, render, waitFor } from "@testing-library/react";
import { CsvViewer } from "@/viewers/csv/CsvViewer";
import { parseDelimited } from "@/viewers/csv/delimited";
import { JsonViewer } from "@/viewers/json/JsonViewer";
import { LogViewer } from "@/viewers/log/LogViewer";
import { parseLogLines } from "@/viewers/log/logLevels";
import { topLevelNodes } from "@/viewers/structured/dataTree";
import { layoutDataGraph } from "@/viewers/structured/graphLayout";
import { bigCsv, bigJson, bigLog } from "./corpus";
import { report, SMALL } from "./measure";

/** The JSON viewer to its tree drawn: a large text is read in slices first, while a placeholder shows. */
async function openJson(json: string) {
  const view = render(<JsonViewer content={json} fileName="big.json" />);
  await waitFor(
    () => {
      if (!view.container.querySelector(".data-tree-row")) throw new Error("no tree yet");
    },
    { timeout: 600_000, interval: 1 },
  );
  return view;
}

it("opens large documents", async () => {
  // The small corpus keeps the JSON above the size read in slices, so both take the same path.
  const json = bigJson(SMALL ? 3200 : 14000);
  await report(
    `JSON, ${(json.length / 1e6).toFixed(1)} MB`,
    ["JSON.parse", () => JSON.parse(json)],
    [
      ["tree view opens", () => openJson(json)],
      ["graph layout (with parse)", () => layoutDataGraph(topLevelNodes(JSON.parse(json)))],
      [
        "graph view opens",
        async () => {
          const view = await openJson(json);
          fireEvent.click(view.container.querySelectorAll(".view-switch button")[1]!);
          if (!view.container.querySelector(".json-graph-view")) throw new Error("no graph view");
        },
      ],
    ],
  );

  const rows = SMALL ? 2000 : 100000;
  const csv = bigCsv(rows);
  await report(
    `CSV, ${rows.toLocaleString("en")} rows`,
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

  const lines = SMALL ? 2000 : 200000;
  const log = bigLog(lines);
  await report(
    `log, ${lines.toLocaleString("en")} lines`,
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
