// Opening a large API description whose schemas reference each other, beside YAML.parse of the
// same text. Run: bench/viewers.sh
import { fireEvent, render } from "@testing-library/react";
import { parse, stringify } from "yaml";
import { parseApiDescription } from "@/viewers/openapi/apiDescription";
import { OpenApiViewer } from "@/viewers/openapi/OpenApiViewer";
import { report, SMALL } from "./measure";
import { bigOpenApi } from "./openApiCorpus";

function viewerCases(text: string, fileName: string): [string, () => void][] {
  // A new text per round, so the viewer's cache of recent descriptions never answers.
  let round = 0;
  const fresh = () =>
    `${text}${fileName.endsWith(".json") ? " ".repeat(1 + (round++ % 4)) : `# ${round++}\n`}`;
  return [
    ["parse, resolve, normalise", () => parseApiDescription(text, fileName)],
    ["API view opens", () => render(<OpenApiViewer content={fresh()} fileName={fileName} />)],
    [
      "opens an endpoint, searches",
      () => {
        const view = render(<OpenApiViewer content={fresh()} fileName={fileName} />);
        fireEvent.click(view.container.querySelectorAll(".openapi-endpoint-row")[1]!);
        for (const row of view.container.querySelectorAll(".openapi-response > button"))
          fireEvent.click(row);
        fireEvent.change(view.container.querySelector(".openapi-search")!, {
          target: { value: "resource 59" },
        });
      },
    ],
  ];
}

it("opens a large API description", async () => {
  const [schemas, paths] = SMALL ? [100, 20] : [2000, 400];
  const description = bigOpenApi(schemas, paths);
  const json = JSON.stringify(description, null, 2);
  const yaml = stringify(description);
  const title = `OpenAPI, ${schemas.toLocaleString("en")} schemas referencing each other, ${(2 * paths).toLocaleString("en")} endpoints`;
  await report(
    `${title}, ${(json.length / 1e6).toFixed(1)} MB of JSON`,
    ["JSON.parse", () => JSON.parse(json)],
    viewerCases(json, "big.json"),
  );
  await report(
    `${title}, ${(yaml.length / 1e6).toFixed(1)} MB of YAML`,
    ["YAML.parse", () => parse(yaml)],
    viewerCases(yaml, "big.yaml"),
  );
});
