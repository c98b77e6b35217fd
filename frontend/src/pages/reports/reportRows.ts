// Report rows as the pages show them: the back end's groups turned into display
// rows with their labels and rates, put in the order that suits each grouping,
// and sorted by a column while keeping that order among equal values. Shared by
// the Reports page and the dashboard's widgets.
import { formatMoney, formatNumber, type Currency } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { dateFormatter } from "../../frame/time/dates";
import { positionLabel, tableSizeText } from "../../hands/handFormats";
import type { Report as WireReport, ReportGroup as WireReportGroup } from "../../frame/generated/commands";

export type ReportGrouping =
  | "position"
  | "stakes"
  | "tableSize"
  | "month"
  | "holding"
  | "weekday"
  | "hour"
  | "sessionLength"
  | "preflopSpot"
  | "stackDepth"
  | "tournamentFormat"
  | "session"
  | "day";

/** One group of a report as the back end sends it. */
export type ReportGroup = WireReportGroup;

export interface MoneyCount {
  money: string;
  hands: number;
}

/** A report as the back end sends it. */
export type Report = WireReport;

/** A report row ready to show: shares are from 0 to 1, rates per 100 hands. */
export interface DisplayRow {
  key: string;
  label: string;
  hands: number;
  net: number;
  netBb: number;
  bbPer100: number;
  evBb: number;
  evBbPer100: number;
  sawFlop: number;
  showdown: number;
  showdowns: number;
  wonAtShowdown: number | null;
}

export type SortField = "hands" | "net" | "bbPer100" | "evBbPer100";
export type RowSort = "group" | SortField;

const POSITION_ORDER = ["utg", "utg1", "utg2", "mp", "lj", "hj", "co", "btn", "sb", "bb"] as const;

/** The preflop spots in their fixed order, with their labels. */
const PREFLOP_SPOTS: readonly (readonly [string, string])[] = [
  ["open", translatable("Raised first in")],
  ["openFold", translatable("Raised first in, folded to a 3-bet")],
  ["openCall", translatable("Raised first in, called a 3-bet")],
  ["openFourBet", translatable("Raised first in, 4-bet a 3-bet")],
  ["limp", translatable("Limped first in")],
  ["foldFirst", translatable("Folded first in")],
  ["isoRaise", translatable("Raised over limpers")],
  ["overLimp", translatable("Limped behind")],
  ["checkOption", translatable("Checked the big blind")],
  ["foldLimped", translatable("Folded to limpers")],
  ["stealFold", translatable("Blind against a steal: folded")],
  ["stealCall", translatable("Blind against a steal: called")],
  ["stealThreeBet", translatable("Blind against a steal: 3-bet")],
  ["threeBet", translatable("3-bet an open")],
  ["squeeze", translatable("Squeezed")],
  ["callOpen", translatable("Called an open")],
  ["foldOpen", translatable("Folded to an open")],
  ["coldFourBet", translatable("Faced a 3-bet first: 4-bet")],
  ["coldCall", translatable("Faced a 3-bet first: called")],
  ["coldFold", translatable("Faced a 3-bet first: folded")],
];

const WEEKDAYS = [
  translatable("Mon"),
  translatable("Tue"),
  translatable("Wed"),
  translatable("Thu"),
  translatable("Fri"),
  translatable("Sat"),
  translatable("Sun"),
];
const SESSION_HOURS = [
  translatable("First hour"),
  translatable("Second hour"),
  translatable("Third hour"),
  translatable("After three hours"),
];
const STACK_DEPTHS = [
  translatable("Under 10 bb"),
  translatable("10 to 20 bb"),
  translatable("20 to 40 bb"),
  translatable("40 bb and more"),
];
const TOURNAMENT_FORMATS: Record<string, string> = {
  spin: "Spin & Go",
  sng: translatable("Sit & Go"),
  mtt: translatable("Multi-table tournament"),
  other: translatable("Type not known"),
};
const FORMAT_ORDER = ["spin", "sng", "mtt", "other"];
const CURRENCIES: ReadonlySet<string> = new Set(["eur", "usd", "gbp", "cad"]);
const RANKS = "AKQJT98765432";

/** A whole number 0 ≤ n < limit read from the key, or null. */
function smallNumber(key: string, limit: number): number | null {
  if (!/^\d{1,2}$/.test(key)) return null;
  const value = Number(key);
  return value < limit ? value : null;
}

function stakesLabel(key: string): string {
  const found = /^([a-z]+):(\d+)\/(\d+)$/.exec(key);
  if (found === null) return key;
  const [, currency, small, big] = found;
  if (currency === "play") return `${formatNumber(Number(small))}/${formatNumber(Number(big))}`;
  if (!CURRENCIES.has(currency)) return key;
  const money = (cents: string) => formatMoney(Number(cents), currency as Currency);
  return `${money(small)}/${money(big)}`;
}

function monthLabel(key: string): string {
  const found = /^(\d{4})-(\d{2})$/.exec(key);
  if (found === null) return key;
  const moment = Date.UTC(Number(found[1]), Number(found[2]) - 1, 15);
  return dateFormatter({ month: "short", year: "numeric" }, "UTC").format(moment);
}

function dayLabel(key: string): string {
  const found = /^(\d{4})-(\d{2})-(\d{2})$/.exec(key);
  if (found === null) return key;
  const moment = Date.UTC(Number(found[1]), Number(found[2]) - 1, Number(found[3]), 12);
  return dateFormatter({ weekday: "short", day: "numeric", month: "short", year: "numeric" }, "UTC").format(moment);
}

function hourLabel(key: string): string {
  const hour = smallNumber(key, 24);
  if (hour === null) return key;
  const two = (n: number) => `${String(n).padStart(2, "0")}:00`;
  return `${two(hour)}–${two((hour + 1) % 24)}`;
}

function listed(list: readonly string[], key: string): string {
  const index = smallNumber(key, list.length);
  return index === null ? key : t(list[index]);
}

/** The label of a group key under its grouping; a key that does not read is shown unchanged. */
export function groupLabel(grouping: ReportGrouping, key: string): string {
  if (key === "total") return t("Total");
  switch (grouping) {
    case "position":
      return (POSITION_ORDER as readonly string[]).includes(key) ? positionLabel(key) : key;
    case "stakes":
      return stakesLabel(key);
    case "tableSize": {
      const seats = /^\d{1,2}$/.test(key) ? Number(key) : null;
      return seats === null || seats < 2 ? key : tableSizeText(seats);
    }
    case "month":
      return monthLabel(key);
    case "holding":
      return key;
    case "weekday":
      return listed(WEEKDAYS, key);
    case "hour":
      return hourLabel(key);
    case "sessionLength":
      return listed(SESSION_HOURS, key);
    case "preflopSpot": {
      const spot = PREFLOP_SPOTS.find(([name]) => name === key);
      return spot === undefined ? key : t(spot[1]);
    }
    case "stackDepth":
      return listed(STACK_DEPTHS, key);
    case "tournamentFormat": {
      const label = TOURNAMENT_FORMATS[key];
      if (label === undefined) return key;
      return key === "spin" ? label : t(label);
    }
    case "session":
      return /^\d+$/.test(key) ? t("Session {{number}}", { number: key }) : key;
    case "day":
      return dayLabel(key);
  }
}

/** The display row of one group. */
export function displayRow(grouping: ReportGrouping, group: ReportGroup): DisplayRow {
  const per100 = (value: number) => (group.hands > 0 ? (value / group.hands) * 100 : 0);
  const share = (value: number) => (group.hands > 0 ? value / group.hands : 0);
  return {
    key: group.key,
    label: groupLabel(grouping, group.key),
    hands: group.hands,
    net: group.net,
    netBb: group.netBb,
    bbPer100: per100(group.netBb),
    evBb: group.evBb,
    evBbPer100: per100(group.evBb),
    sawFlop: share(group.sawFlop),
    showdown: share(group.showdowns),
    showdowns: group.showdowns,
    wonAtShowdown: group.showdowns > 0 ? group.wonAtShowdown / group.showdowns : null,
  };
}

/** The place of a holding: pairs from AA down, then by higher and lower card, suited before offsuit. */
function holdingRank(key: string): number {
  const high = RANKS.indexOf(key[0] ?? "");
  const low = RANKS.indexOf(key[1] ?? "");
  if (high < 0 || low < 0) return -1;
  if (key.length === 2 && high === low) return high;
  const suited = key[2] === "s" ? 0 : key[2] === "o" ? 1 : -1;
  if (suited < 0) return -1;
  return 100 + high * 40 + low * 2 + suited;
}

/** Compares two keys in the grouping's own order (the order of rows before a column sort). */
function compareGroupKeys(grouping: ReportGrouping, a: string, b: string): number {
  const listedAt = (list: readonly string[], key: string) => list.indexOf(key);
  const number = (key: string) => {
    const value = Number(key);
    return key !== "" && Number.isFinite(value) ? value : Number.NEGATIVE_INFINITY;
  };
  switch (grouping) {
    case "position":
      return listedAt(POSITION_ORDER, a) - listedAt(POSITION_ORDER, b);
    case "stakes": {
      const blinds = (key: string) => {
        const found = /:(\d+)\/(\d+)$/.exec(key);
        return found === null ? [-1, -1] : [Number(found[2]), Number(found[1])];
      };
      const [bigA, smallA] = blinds(a);
      const [bigB, smallB] = blinds(b);
      return bigB - bigA || smallB - smallA;
    }
    case "tableSize":
    case "session":
      return number(b) - number(a);
    case "month":
    case "day":
      return a < b ? 1 : a > b ? -1 : 0;
    case "holding":
      return holdingRank(a) - holdingRank(b);
    case "weekday":
    case "hour":
    case "sessionLength":
    case "stackDepth":
      return number(a) - number(b);
    case "preflopSpot":
      return (
        PREFLOP_SPOTS.findIndex(([name]) => name === a) - PREFLOP_SPOTS.findIndex(([name]) => name === b)
      );
    case "tournamentFormat":
      return FORMAT_ORDER.indexOf(a) - FORMAT_ORDER.indexOf(b);
  }
}

/** The report's rows in group order, as display rows. */
export function displayRows(grouping: ReportGrouping, rows: readonly ReportGroup[]): DisplayRow[] {
  return [...rows].sort((a, b) => compareGroupKeys(grouping, a.key, b.key)).map((row) => displayRow(grouping, row));
}

/**
 * The rows sorted by a column (a stable sort, so equal values keep group
 * order); "group" and, while the EV figures are not ready, the EV column leave
 * group order.
 */
export function sortRows(rows: readonly DisplayRow[], sort: RowSort, descending: boolean, evReady: boolean): DisplayRow[] {
  if (sort === "group" || (sort === "evBbPer100" && !evReady)) return [...rows];
  const sign = descending ? -1 : 1;
  return [...rows].sort((a, b) => sign * (a[sort] - b[sort]));
}
