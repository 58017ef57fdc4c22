import { failureText, nativeFailure } from "./nativeFailure";

it.each([
  ["Failed to read file: No such file or directory", "read file", "No such file or directory"],
  ["Failed to read file", "read file", ""],
  ["Failed to extract tar.gz: a.txt: truncated", "extract tar.gz", "a.txt: truncated"],
  ["Failed to build tree: the tree is too large", "build tree", "the tree is too large"],
])("reads %j as its action and reason", (text, action, reason) => {
  expect(nativeFailure(text)).toEqual({ action, reason });
});

it.each([
  "Failed to build tree from archive: x",
  "Directory does not exist",
  "failed to read file",
])("takes %j for no failure of the native side's", (text) =>
  expect(nativeFailure(text)).toBeNull(),
);

it.each([
  ["Failed to write file: Permission denied", "Failed to save file: Permission denied"],
  ["Failed to write file", "Failed to save file"],
  ["Failed to save file", "Failed to save file"],
  ["Disk full ", "Failed to save file: Disk full"],
  // A refused tree keeps its own words.
  ["Failed to build tree: too large", "Failed to save file: Failed to build tree: too large"],
  [new Error("thrown"), "thrown"],
  [42, "Failed to save file"],
])("words %j as %j", (error, text) => {
  expect(failureText(error, "Failed to save file")).toBe(text);
});
