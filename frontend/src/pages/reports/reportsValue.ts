// The Reports page's saved choices, the settings value "reports": read
// leniently (a missing or invalid field takes its default) and written whole,
// keeping the fields this page does not use as they were.
import type { SiteId } from "../../frame/settings";
import { SITE_IDS } from "../../frame/settings";
import { readPeriod, type Period } from "../../hands/handFilter";
import type { RowSort } from "./reportRows";

export type ReportsTab = "results" | "where" | "time" | "tournaments" | "leaks";
export type WhereGrouping = "position" | "stakes" | "tableSize" | "holding";
export type TimeGrouping = "month" | "weekday" | "hour" | "sessionLength";
export type MoneyKind = "eur" | "usd" | "gbp" | "cad" | "play";
/** The period the page shows. */
export type PeriodChoice = Period;

export interface ReportsView {
  game: "cash" | "tournament" | null;
  period: PeriodChoice;
  tableSize: string;
  tab: ReportsTab;
  grouping: WhereGrouping;
  minHands: number;
  sort: RowSort;
  descending: boolean;
  timeGrouping: TimeGrouping;
  timeSort: RowSort;
  timeDescending: boolean;
  chartView: "chart" | "table";
  money: MoneyKind | null;
  tournamentMoney: MoneyKind | null;
  site: SiteId | null;
}

export interface ReportsValue {
  introDone: boolean;
  /** The habits view's guided tour was seen (closed once). */
  habitsTourDone: boolean;
  view: ReportsView;
  /** Every stored field, kept so that a save changes only what this page owns. */
  stored: Record<string, unknown>;
}

export const MIN_HANDS = [0, 5, 20, 50, 100, 200, 500, 1000] as const;
const TABS: readonly ReportsTab[] = ["results", "where", "time", "tournaments", "leaks"];
const GROUPINGS: readonly WhereGrouping[] = ["position", "stakes", "tableSize", "holding"];
const TIME_GROUPINGS: readonly TimeGrouping[] = ["month", "weekday", "hour", "sessionLength"];
const SORTS: readonly RowSort[] = ["group", "hands", "net", "bbPer100", "evBbPer100"];
const MONEY: readonly MoneyKind[] = ["eur", "usd", "gbp", "cad", "play"];
function oneOf<V>(list: readonly V[], value: unknown, fallback: V): V {
  return list.includes(value as V) ? (value as V) : fallback;
}

/** The page's choices read from the stored `view`, each invalid field at its default. */
function readView(value: unknown): ReportsView {
  const view = typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  return {
    game: oneOf<ReportsView["game"]>(["cash", "tournament"], view.game, null),
    period: readPeriod(view.period),
    tableSize: view.tableSize === "all" || (typeof view.tableSize === "string" && /^\d{1,2}$/.test(view.tableSize)) ? view.tableSize : "all",
    tab: oneOf(TABS, view.tab, "results"),
    grouping: oneOf(GROUPINGS, view.grouping, "position"),
    minHands: oneOf<number>(MIN_HANDS, view.minHands, 0),
    sort: oneOf(SORTS, view.sort, "group"),
    descending: view.descending !== false,
    timeGrouping: oneOf(TIME_GROUPINGS, view.timeGrouping, "month"),
    timeSort: oneOf(SORTS, view.timeSort, "group"),
    timeDescending: view.timeDescending !== false,
    chartView: view.chartView === "table" ? "table" : "chart",
    money: oneOf<MoneyKind | null>(MONEY, view.money, null),
    tournamentMoney: oneOf<MoneyKind | null>(MONEY, view.tournamentMoney, null),
    site: oneOf<SiteId | null>(SITE_IDS, view.site, null),
  };
}

/** The stored "reports" value as this page reads it. */
export function readReportsValue(value: unknown): ReportsValue {
  const stored = typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  return { introDone: stored.introDone === true, habitsTourDone: stored.habitsTourDone === true, view: readView(stored.view), stored };
}

/** The whole value to save after a change: the stored fields with this page's ones replaced. */
export function reportsValueToSave(value: ReportsValue): Record<string, unknown> {
  return {
    mode: "beginner",
    builderTourDone: false,
    saved: [],
    goals: [],
    hiddenSuggestions: [],
    ...value.stored,
    introDone: value.introDone,
    habitsTourDone: value.habitsTourDone,
    view: value.view,
  };
}
