import { removeFakeBridge } from "@/framework/testing";
import { dirNode, fileNode, loadAppStore } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: tree", () => {
  it("inserts an empty folder sorted among loaded children only", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().insertEmptyFolder("/p", "x", "/p/x");
    expect(s().folderTree).toBeNull();
    s().setFolderTree(
      dirNode("/p", [dirNode("/p/Beta", []), fileNode("/p/a.md"), dirNode("/p/lazy", null)]),
    );
    s().insertEmptyFolder("/p", "alpha", "/p/alpha");
    s().insertEmptyFolder("/p", "alpha", "/p/alpha");
    s().insertEmptyFolder("/p/lazy", "z", "/p/lazy/z");
    const root = s().folderTree!;
    expect(root.children!.map((c) => c.name)).toEqual(["alpha", "Beta", "lazy", "a.md"]);
    expect(root.children![2].children).toBeNull();
  });

  it("injects archive children into every node of the archive path", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().setFolderTree(dirNode("/p", [{ ...fileNode("/p/a.zip"), isArchive: true }]));
    s().injectArchiveChildren("/p/a.zip", [fileNode("/tmp/x/readme.md")]);
    expect(s().folderTree!.children![0].children).toEqual([fileNode("/tmp/x/readme.md")]);
  });
});
