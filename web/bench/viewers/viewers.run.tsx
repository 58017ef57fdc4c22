// Opening large documents in the viewers, beside the bare parse of the same text in the same run.
// Run: bench/viewers.sh
import { cleanup, fireEvent, render } from "@testing-library/react";
import { CsvViewer } from "@/viewers/csv/CsvViewer";
import { parseDelimited } from "@/viewers/csv/delimited";
import { JsonViewer } from "@/viewers/json/JsonViewer";
import { LogViewer } from "@/viewers/log/LogViewer";
import { parseLogLines } from "@/viewers/log/logLevels";
import { topLevelNodes } from "@/viewers/structured/dataTree";
import { layoutDataGraph } from "@/viewers/structured/graphLayout";
import { bigCsv, bigJson, bigLog } from "./corpus";

const ROUNDS = 5;

/** The median of several rounds, after one warm-up round. */
function measure(work: () => void): number {
  work();
  cleanup();
  const times: number[] = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
    cleanup();
  }
  return times.sort((a, b) => a - b)[Math.floor(ROUNDS / 2)];
}

function report(title: string, baseline: [string, () => void], cases: [string, () => void][]) {
  const base = measure(baseline[1]);
  const lines = [`${title}`, `  ${baseline[0].padEnd(28)} ${base.toFixed(1).padStart(8)} ms`];
  for (const [name, work] of cases) {
    const time = measure(work);
    lines.push(
      `  ${name.padEnd(28)} ${time.toFixed(1).padStart(8)} ms  (${(time / base).toFixed(1)} x)`,
    );
  }
  console.log(lines.join("\n"));
}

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
