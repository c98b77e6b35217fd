// The application menu: one table of menus and items, each item an action of
// the frame with its text and shortcut, from which the shell's menu bar is
// built. The shortcuts of the help page's list name the same keys.
import { callCommand, inDesktopShell } from "../commands";
import { t, translatable } from "../i18n/strings";
import type { PageId } from "../pages/pageTable";

/** What the frame lets the menu do. */
export interface MenuOperations {
  navigate: (page: PageId) => void;
  reportBug: () => void;
  openIdeasBoard: () => void;
  openLogFolder: () => void;
  toggleSimulator: () => void;
}

type Standard =
  | "about"
  | "quit"
  | "closeWindow"
  | "minimize"
  | "maximize"
  | "fullScreen"
  | "undo"
  | "redo"
  | "cut"
  | "copy"
  | "paste"
  | "selectAll";

export type MenuEntry =
  | { kind: "item"; id: string; text: string; shortcut?: string; perform: (operations: MenuOperations) => void }
  | { kind: "standard"; standard: Standard; text?: string }
  | { kind: "separator" };

export interface MenuTable {
  /** The title; translated unless `fixed`. */
  title: string;
  fixed?: boolean;
  entries: MenuEntry[];
}

const go = (id: string, text: string, page: PageId, shortcut?: string): MenuEntry => ({
  kind: "item",
  id,
  text,
  shortcut,
  perform: (operations) => operations.navigate(page),
});
const standard = (which: Standard, text?: string): MenuEntry => ({ kind: "standard", standard: which, text });
const SEPARATOR: MenuEntry = { kind: "separator" };

const VIEW_PAGES: readonly [PageId, string][] = [
  ["dashboard", translatable("Dashboard")],
  ["sessions", translatable("Sessions")],
  ["hands", translatable("Hands")],
  ["players", translatable("Players")],
  ["hero-statistics", translatable("Statistics")],
  ["hand-matrix", translatable("Hand matrix")],
  ["reports", translatable("Reports")],
  ["odds", translatable("Odds calculator")],
];

/**
 * The menu bar. The Linux forms of the standard items stand where the
 * platform has them; the Services, Hide, Hide Others and Show All items of a
 * Mac's application menu have no counterpart on a Linux desktop.
 */
export const MENU: readonly MenuTable[] = [
  {
    title: "Tarsk HUD",
    fixed: true,
    entries: [
      standard("about", translatable("About Tarsk HUD")),
      SEPARATOR,
      go("settings", translatable("Settings"), "settings", "CmdOrCtrl+,"),
      go("updates", translatable("Check for updates"), "settings"),
      SEPARATOR,
      standard("quit", translatable("Quit")),
    ],
  },
  {
    title: translatable("File"),
    entries: [
      go("import", translatable("Import hands"), "import", "CmdOrCtrl+O"),
      go("your-data", translatable("Your data"), "settings-data"),
      SEPARATOR,
      standard("closeWindow", translatable("Close Window")),
    ],
  },
  {
    title: translatable("Edit"),
    entries: [
      standard("undo", translatable("Undo")),
      standard("redo", translatable("Redo")),
      SEPARATOR,
      standard("cut", translatable("Cut")),
      standard("copy", translatable("Copy")),
      standard("paste", translatable("Paste")),
      standard("selectAll", translatable("Select All")),
    ],
  },
  {
    title: translatable("View"),
    entries: [
      ...VIEW_PAGES.map(([page, text], index) => go(`page-${page}`, text, page, `CmdOrCtrl+${index + 1}`)),
      SEPARATOR,
      standard("fullScreen", translatable("Full Screen")),
    ],
  },
  {
    title: "HUD",
    fixed: true,
    entries: [
      go("hud-customize", translatable("Customize HUD"), "hud-customize"),
      go("hud-layout", translatable("Table layout"), "hud-layout"),
      go("sites", translatable("Poker sites"), "sites"),
      SEPARATOR,
      { kind: "item", id: "simulator", text: translatable("Table simulator"), perform: (operations) => operations.toggleSimulator() },
    ],
  },
  {
    title: translatable("Window"),
    entries: [standard("minimize", translatable("Minimize")), standard("maximize", translatable("Maximize"))],
  },
  {
    title: translatable("Help"),
    entries: [
      go("help", translatable("Help & Feedback"), "help"),
      { kind: "item", id: "bug", text: translatable("Report a bug"), perform: (operations) => operations.reportBug() },
      { kind: "item", id: "ideas", text: translatable("Ideas board"), perform: (operations) => operations.openIdeasBoard() },
      SEPARATOR,
      { kind: "item", id: "log", text: translatable("Open log folder"), perform: (operations) => operations.openLogFolder() },
    ],
  },
];

/** A translated text as the shell's menu notation needs it: every "&" doubled, so none marks a mnemonic. */
export function menuText(text: string): string {
  return t(text).replaceAll("&", "&&");
}

/** The menus as the shell's "menu:set" takes them. */
export function shellMenus(table: readonly MenuTable[] = MENU) {
  return table.map((menu) => ({
    title: menu.fixed === true ? menu.title : menuText(menu.title),
    items: menu.entries.map((entry) => {
      if (entry.kind === "separator") return { kind: "separator" as const };
      if (entry.kind === "standard")
        return { kind: "standard" as const, standard: entry.standard, text: entry.text !== undefined ? menuText(entry.text) : undefined };
      return { kind: "item" as const, id: entry.id, text: menuText(entry.text), shortcut: entry.shortcut };
    }),
  }));
}

/** The item of `id`, or none. */
export function menuItem(id: string, table: readonly MenuTable[] = MENU) {
  for (const menu of table)
    for (const entry of menu.entries) if (entry.kind === "item" && entry.id === id) return entry;
  return undefined;
}

/** Hands the menu bar to the shell; nothing outside it. */
export async function setMenu(): Promise<void> {
  if (inDesktopShell()) await callCommand("menu:set", { menus: shellMenus() });
}
