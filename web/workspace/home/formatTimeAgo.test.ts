import { formatTimeAgo } from "./formatTimeAgo";

const NOW = 1_700_000_000_000;
const ago = (seconds: number) => formatTimeAgo(NOW - seconds * 1000, NOW);

describe("formatTimeAgo", () => {
  it.each([
    [0, "just now"],
    [59, "just now"],
    [59.9, "just now"],
    [60, "1 minute ago"],
    [3599, "59 minutes ago"],
    [3600, "1 hour ago"],
    [86399, "23 hours ago"],
    [29 * 86400, "29 days ago"],
    [30 * 86400, "1 month ago"],
    [400 * 86400, "13 months ago"],
    [-3600, "just now"],
  ])("%s seconds ago reads %s", (seconds, text) => {
    expect(ago(seconds)).toBe(text);
  });
});
