describe("loading ahead", () => {
  // A fresh module each time: it remembers when the page was last busy.
  let holdIdleTasks: typeof import("./loadAhead").holdIdleTasks;
  let whenPageIdle: typeof import("./loadAhead").whenPageIdle;
  beforeEach(async () => {
    vi.useFakeTimers();
    vi.resetModules();
    ({ holdIdleTasks, whenPageIdle } = await import("./loadAhead"));
  });
  afterEach(() => {
    vi.useRealTimers();
    document.documentElement.removeAttribute("data-ready");
  });

  it("waits for the page's ready mark and then for the page to settle", async () => {
    const task = vi.fn();
    whenPageIdle(task);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(task).not.toHaveBeenCalled();
    document.documentElement.setAttribute("data-ready", "true");
    await vi.advanceTimersByTimeAsync(2000);
    expect(task).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5000);
    expect(task).toHaveBeenCalledTimes(1);
  });

  it("holds the settled tasks back while work holds the page, then settles again, each run once", async () => {
    document.documentElement.setAttribute("data-ready", "true");
    const task = vi.fn();
    const wanted = vi.fn();
    let soon = () => {};
    const first = holdIdleTasks();
    const second = holdIdleTasks();
    whenPageIdle(task);
    whenPageIdle(wanted, (callback) => (soon = callback));
    soon();
    await vi.advanceTimersByTimeAsync(7000);
    // What is about to be needed is not held back.
    expect(wanted).toHaveBeenCalledTimes(1);
    expect(task).not.toHaveBeenCalled();
    first();
    first();
    expect(task).not.toHaveBeenCalled();
    second();
    await vi.advanceTimersByTimeAsync(2000);
    expect(task).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5000);
    expect(task).toHaveBeenCalledTimes(1);
    holdIdleTasks()();
    await vi.advanceTimersByTimeAsync(7000);
    expect(task).toHaveBeenCalledTimes(1);
  });

  it("waits for the user to leave the page alone, and starts no two tasks together", async () => {
    document.documentElement.setAttribute("data-ready", "true");
    const first = vi.fn();
    const second = vi.fn();
    whenPageIdle(first);
    whenPageIdle(second);
    for (const input of [
      new KeyboardEvent("keydown", { key: "a" }),
      new MouseEvent("pointerdown"),
      new WheelEvent("wheel"),
    ]) {
      await vi.advanceTimersByTimeAsync(2500);
      window.dispatchEvent(input);
    }
    await vi.advanceTimersByTimeAsync(2500);
    expect(first).not.toHaveBeenCalled();
    // Left alone from the last input on, one task starts; the other waits a settling time more.
    await vi.advanceTimersByTimeAsync(3000);
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(7000);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it("starts settling at once on a page already ready", async () => {
    document.documentElement.setAttribute("data-ready", "true");
    const task = vi.fn();
    whenPageIdle(task);
    await vi.advanceTimersByTimeAsync(7000);
    expect(task).toHaveBeenCalledTimes(1);
  });
});
