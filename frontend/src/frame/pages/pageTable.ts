// The pages of the main window: their ids, their sidebar labels and icons,
// where the sidebar lists them, and which entry a page without one of its own
// highlights. Which of them are built is the page table's business
// (`PageComponents`); the sidebar lists only the built ones.
import type { ComponentType } from "react";
import { translatable } from "../i18n/strings";
import type { IconName } from "../../ui/Icon";

export type PageId =
  | "dashboard"
  | "sessions"
  | "hands"
  | "players"
  | "hero-statistics"
  | "hand-matrix"
  | "reports"
  | "odds"
  | "sites"
  | "hud-customize"
  | "settings"
  | "help"
  | "settings-data"
  | "hud-layout"
  | "import"
  | "ideas";

export type SidebarPlace = "first" | "setup" | "footer";

export interface PageEntry {
  id: PageId;
  /** The English label, translated where it is shown; null for pages without an entry. */
  label: string | null;
  place: SidebarPlace | null;
  icon: IconName | null;
}

const entry = (id: PageId, label: string | null, place: SidebarPlace | null, icon: IconName | null): PageEntry => ({
  id,
  label,
  place,
  icon,
});

const PAGES: readonly PageEntry[] = [
  entry("dashboard", translatable("Dashboard"), "first", "layout-dashboard"),
  entry("sessions", translatable("Sessions"), "first", "rotate-ccw-clock"),
  entry("hands", translatable("Hands"), "first", "spade"),
  entry("players", translatable("Players"), "first", "users"),
  entry("hero-statistics", translatable("Statistics"), "first", "user-round"),
  entry("hand-matrix", translatable("Hand matrix"), "first", "grid-3x3"),
  entry("reports", translatable("Reports"), "first", "chart-column"),
  entry("odds", translatable("Odds calculator"), "first", "calculator"),
  entry("sites", translatable("Poker sites"), "setup", "plug"),
  entry("hud-customize", translatable("Customize HUD"), "setup", "sliders-horizontal"),
  entry("settings", translatable("Settings"), "footer", "settings"),
  entry("help", translatable("Help & Feedback"), "footer", "life-buoy"),
  entry("settings-data", null, null, null),
  entry("hud-layout", null, null, null),
  entry("import", null, null, null),
  entry("ideas", null, null, null),
];

/** The pages that are built, each with its component. */
export type PageComponents = Partial<Record<PageId, ComponentType>>;

const BY_ID = new Map<string, PageEntry>(PAGES.map((page) => [page.id, page]));

/** True when the text is a page id. */
function isPageId(value: unknown): value is PageId {
  return typeof value === "string" && BY_ID.has(value);
}

/** The page's entry. */
export function pageEntry(id: PageId): PageEntry {
  return BY_ID.get(id)!;
}

/** The sidebar entry that a page highlights: its own, or Settings' or Help's for their screens. */
export function highlightOf(page: PageId): PageId {
  if (page === "ideas") return "help";
  if (page === "hud-layout" || page === "import" || page === "settings-data") return "settings";
  return page;
}

/** The sidebar entries of one place whose pages are built, in table order. */
export function sidebarEntries(place: SidebarPlace, built: PageComponents): PageEntry[] {
  return PAGES.filter((page) => page.place === place && built[page.id] !== undefined);
}

/**
 * The page a window starts on: the page to reopen after a reload when it is
 * built, else the Dashboard, else the first built page of the sidebar.
 */
export function startPage(reopen: string | null, built: PageComponents): PageId {
  if (isPageId(reopen) && built[reopen] !== undefined) return reopen;
  if (built.dashboard !== undefined) return "dashboard";
  const first = PAGES.find((page) => page.place !== null && built[page.id] !== undefined);
  return first?.id ?? "dashboard";
}

/** Pages that rest while the GGPoker or Party Poker client is open. */
const RESTING_PAGES: ReadonlySet<PageId> = new Set([
  "dashboard",
  "odds",
  "hand-matrix",
  "hero-statistics",
  "players",
  "reports",
]);

/** The site whose resting notice the page shows now, or null. */
export function restingSite(page: PageId, rules: { ggpokerOpen: boolean; partyPokerOpen: boolean }): "ggpoker" | "partypoker" | null {
  if (!RESTING_PAGES.has(page)) return null;
  if (rules.ggpokerOpen) return "ggpoker";
  if (rules.partyPokerOpen) return "partypoker";
  return null;
}
