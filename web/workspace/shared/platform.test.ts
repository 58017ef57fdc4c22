import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { revealInFileManager } from "./platform";

afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
});

describe("revealInFileManager", () => {
  it("sends the path as the list the native side reads", async () => {
    const fake = installFakeBridge({ "plugin:opener|reveal_item_in_dir": () => null });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await revealInFileManager("/work/a b.md");
    expect(fake.calls).toEqual([
      { cmd: "plugin:opener|reveal_item_in_dir", args: { paths: ["/work/a b.md"] } },
    ]);
    expect(logged).not.toHaveBeenCalled();
  });

  it("logs a failure instead of hiding it", async () => {
    installFakeBridge({
      "plugin:opener|reveal_item_in_dir": () => {
        throw "Failed to reveal /gone: no such file or directory";
      },
    });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(revealInFileManager("/gone")).resolves.toBeUndefined();
    expect(logged).toHaveBeenCalledWith(
      "Failed to reveal:",
      "Failed to reveal /gone: no such file or directory",
    );
  });
});
