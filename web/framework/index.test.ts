import { invoke, listen, currentWindowLabel } from "./index";
import { installFakeBridge, removeFakeBridge } from "./testing";

afterEach(removeFakeBridge);

describe("framework bridge", () => {
  it("fulfils with the reply and rejects with the bare string", async () => {
    installFakeBridge({
      ok: (args) => ({ echo: args.x }),
      read: () => '{"not": "parsed"}\uFEFF',
      bad: () => {
        throw "Directory does not exist";
      },
    });
    await expect(invoke("ok", { x: 1 })).resolves.toEqual({ echo: 1 });
    // A text value is the string as sent, even when it reads as JSON.
    await expect(invoke("read")).resolves.toBe('{"not": "parsed"}\uFEFF');
    const rejection = await invoke("bad").catch((e: unknown) => e);
    expect(rejection).toBe("Directory does not exist");
    expect(rejection instanceof Error).toBe(false);
    await expect(invoke("nope")).rejects.toBe("Command nope not found");
  });

  it("delivers events until unlistened and knows the label", async () => {
    const fake = installFakeBridge({}, "tavin-123");
    const seen: unknown[] = [];
    const stop = await listen<string[]>("fs-changed", (e) => seen.push(e.payload));
    fake.emit("fs-changed", ["/a"]);
    stop();
    fake.emit("fs-changed", ["/b"]);
    expect(seen).toEqual([["/a"]]);
    expect(currentWindowLabel()).toBe("tavin-123");
  });
});
