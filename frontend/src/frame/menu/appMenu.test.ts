import { describe, expect, it, vi } from "vitest";
import { menuItem, shellMenus, type MenuOperations } from "./appMenu";

describe("the application menu", () => {
  const menus = shellMenus();

  it("names the pages Ctrl+1 to Ctrl+8 in the View menu", () => {
    const view = menus.find((menu) => menu.title === "View")!;
    const shortcuts = view.items.filter((item) => item.kind === "item").map((item) => item.shortcut);
    expect(shortcuts).toEqual([1, 2, 3, 4, 5, 6, 7, 8].map((n) => `CmdOrCtrl+${n}`));
  });

  it("doubles every ampersand of a text", () => {
    const help = menus.find((menu) => menu.title === "Help")!;
    expect(help.items[0]).toMatchObject({ kind: "item", id: "help", text: "Help && Feedback" });
  });

  it("keeps the two titles that are not translated", () => {
    expect(menus.map((menu) => menu.title)).toEqual(["Tarsk HUD", "File", "Edit", "View", "HUD", "Window", "Help"]);
  });

  it("runs an item's action with the operations it is given", () => {
    const operations: MenuOperations = {
      navigate: vi.fn(),
      reportBug: vi.fn(),
      openIdeasBoard: vi.fn(),
      openLogFolder: vi.fn(),
      toggleSimulator: vi.fn(),
    };
    menuItem("page-hands")!.perform(operations);
    expect(operations.navigate).toHaveBeenCalledWith("hands");
    menuItem("import")!.perform(operations);
    expect(operations.navigate).toHaveBeenCalledWith("import");
    menuItem("simulator")!.perform(operations);
    expect(operations.toggleSimulator).toHaveBeenCalled();
    expect(menuItem("nothing")).toBeUndefined();
  });
});
