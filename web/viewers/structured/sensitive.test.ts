import { isSensitiveEntry } from "./sensitive";

const token32 = "a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6";

describe("isSensitiveEntry", () => {
  it.each([
    ["db-password", "x", true],
    ["DB_PASSWORD", "x", true],
    ["x.password.y", "x", true],
    ["apiKey", "x", true],
    ["my_client-id", "x", true], // compound names are substrings, either spelling
    ["github_token", "x", true],
    ["passport", "x", false],
    ["password_hint_text", "x", true],
    ["compass", "x", false],
    ["name", "plain", false],
    ["name", token32, true],
    ["name", `${token32.slice(0, 16)} ${token32.slice(17)}`, false],
    ["name", token32.slice(1), false],
    ["name", "abcdefghijabcdefghijabcdefghijab", false], // no digit
    ["name", "ghp_abcdef", true],
    ["name", "Bearer abc", true],
    ["name", "eyJhbGci", true],
    ["name", "ghp_abc", false], // shorter than 8
    ["pin", 1234, false],
    ["secret", 1234, true], // numbers by key
    ["token", true, true],
    ["name", true, false],
  ])("%s = %s → %s", (key, value, expected) => {
    expect(isSensitiveEntry(key, value)).toBe(expected);
  });
});
