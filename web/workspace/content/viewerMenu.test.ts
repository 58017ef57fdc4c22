import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { fileTab, flushPromises, resetStores } from "@/workspace/testStores";
import { reloadTab } from "./viewerMenu";

beforeEach(resetStores);
afterEach(removeFakeBridge);

describe("reloadTab", () => {
  it("keeps the newest read when an older one answers after it", async () => {
    const answers: ((text: string) => void)[] = [];
    installFakeBridge({
      read_file_content: () => new Promise<string>((resolve) => answers.push(resolve)),
    });
    useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "typed" })] });
    const first = reloadTab("/p/a.md", "/p/a.md", "a.md");
    const second = reloadTab("/p/a.md", "/p/a.md", "a.md");
    await flushPromises();
    answers[1]("newer");
    await second;
    answers[0]("older");
    await first;
    const tab = useAppStore.getState().tabs[0];
    expect([tab.content, tab.editedContent]).toEqual(["newer", undefined]);
  });

  it("reads images as data URLs and changes nothing when the read fails", async () => {
    const fake = installFakeBridge({
      read_file_base64: () => "data:image/png;base64,AAAA",
      read_file_content: () => {
        throw "Failed to read file";
      },
    });
    useAppStore.setState({
      tabs: [fileTab("/p/i.png", { content: "data:old" }), fileTab("/p/a.md", { content: "x" })],
    });
    await reloadTab("/p/i.png", "/p/i.png", "i.png");
    await reloadTab("/p/a.md", "/p/a.md", "a.md");
    expect(fake.calls.map((c) => c.cmd)).toEqual(["read_file_base64", "read_file_content"]);
    expect(useAppStore.getState().tabs.map((t) => t.content)).toEqual([
      "data:image/png;base64,AAAA",
      "x",
    ]);
  });
});
