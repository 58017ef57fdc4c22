import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { describe, expect, it } from "vitest";
import { iconModule, namedIcons } from "./alertIcons";

const require = createRequire(import.meta.url);
const alertsSource = readFileSync(require.resolve("rehype-github-alerts"), "utf8");
const wholeSet = JSON.parse(
  readFileSync(require.resolve("@primer/octicons/build/data.json"), "utf8"),
) as Record<string, unknown>;

describe("the alert icons the build hands the alerts step", () => {
  it("are the five the step names, with the set's own data", () => {
    const names = namedIcons(alertsSource);
    expect(names).toEqual(["info", "report", "alert", "light-bulb", "stop"]);
    const module = iconModule(names!);
    const picked = JSON.parse(module.replace(/^export default /, "").replace(/;$/, ""));
    for (const name of names!) expect(picked[name]).toEqual(wholeSet[name]);
    expect(Object.keys(picked)).toEqual(names);
    expect(module.length).toBeLessThan(20_000);
  });

  it.each([
    ["a use other than a named icon", 'import octicons from "@primer/octicons";\nf(octicons);'],
    ["an icon named by a variable", 'import octicons from "@primer/octicons";\noct(octicons[k]);'],
    ["the set imported another way", 'import * as octicons from "@primer/octicons";'],
  ])("leave the whole set to %s", (_, code) => {
    expect(namedIcons(code)).toBeNull();
  });

  it("fail the build for an icon the set lacks", () => {
    expect(() => iconModule(["no-such-icon"])).toThrow(/no icon/);
  });
});
