// The habits view's logic: the stretches compared, each row's rate and
// change, which rows show and in what order, the row picked, the usual
// ranges, the findings at a glance and the hands filter behind a row. Pure.
import { bandsForTableSize, type Bands, type StatId, type UserThresholds } from "../../../hud/catalogue";
import { handFilter, type HandFilter, type Period } from "../../../hands/handFilter";
import { shiftDay } from "../../dashboard/results";
import { SPOTS, KEY_HABITS, GROUPS, type Spot, type SpotGroup, type SpotKind } from "./spots";
import type { HabitCount as WireHabitCount, Habits } from "../../../frame/generated/commands";

export type HabitCount = WireHabitCount;

export type HabitsAnswer = Habits;

export type Compare = "before" | "earlier" | "none";
export type Sort = "chances" | "often" | "change";

export const MIN_CHANCES = 5;
export const COMPARE_CHANCES = 30;
export const SEAT_CHANCES = 20;
export const PER_100_FROM = 100;
export const SETTLE_HANDS = 200;

interface DayRange {
  from: string | null;
  to: string;
}

export interface Stretches {
  recent: DayRange;
  earlier: DayRange;
  /** Days of the recent stretch; null when the period names no days of its own. */
  days: number;
  /** True when the period names its own days. */
  named: boolean;
}

const dayCount = (from: string, to: string) => Math.round((Date.parse(`${to}T00:00:00Z`) - Date.parse(`${from}T00:00:00Z`)) / 86_400_000) + 1;

/** The compare choice a period starts with. */
export function defaultCompare(period: Period): Compare {
  return period === "all" ? "earlier" : "before";
}

/** The recent and earlier stretches of a period, or null for "none". */
export function stretchesOf(period: Period, compare: Compare, today: string): Stretches | null {
  if (compare === "none") return null;
  let recent: { from: string; to: string };
  let named = true;
  if (typeof period === "object") recent = { from: period.from, to: period.to };
  else if (period === "today") recent = { from: today, to: today };
  else if (period === "year") recent = { from: `${today.slice(0, 4)}-01-01`, to: today };
  else if (period === "7d") recent = { from: shiftDay(today, -6), to: today };
  else {
    recent = { from: shiftDay(today, -29), to: today };
    named = false;
  }
  if (period === "7d") named = false;
  const days = dayCount(recent.from, recent.to);
  const earlier: DayRange = compare === "before" ? { from: shiftDay(recent.from, -days), to: shiftDay(recent.from, -1) } : { from: null, to: shiftDay(recent.from, -1) };
  return { recent, earlier, days, named };
}

export interface Change {
  earlier: number | null;
  recent: number | null;
  enough: boolean;
  by: number;
  clear: boolean;
}

/** The change of a row between the stretches: a two-proportion test at 95%. */
export function changeOf(row: HabitCount): Change {
  const earlier = row.earlierCould > 0 ? row.earlierDid / row.earlierCould : null;
  const recent = row.recentCould > 0 ? row.recentDid / row.recentCould : null;
  const enough = row.earlierCould >= COMPARE_CHANCES && row.recentCould >= COMPARE_CHANCES;
  const by = (recent ?? 0) - (earlier ?? 0);
  const pooled = (row.earlierDid + row.recentDid) / Math.max(1, row.earlierCould + row.recentCould);
  const spread = Math.sqrt(pooled * (1 - pooled) * (1 / Math.max(1, row.earlierCould) + 1 / Math.max(1, row.recentCould)));
  return { earlier, recent, enough, by, clear: enough && spread > 0 && Math.abs(by) / spread >= 1.96 };
}

export function rateOf(row: HabitCount): number {
  return row.could > 0 ? row.did / row.could : 0;
}

export function per100(row: HabitCount): number | null {
  return row.did > 0 ? (row.netBb / row.did) * 100 : null;
}

export interface Section {
  /** "key" for the key habits, else the group. */
  heading: "key" | SpotGroup;
  rows: HabitCount[];
}

function sortScore(row: HabitCount, sort: Sort): number {
  if (sort === "chances") return row.could;
  if (sort === "often") return rateOf(row);
  const change = changeOf(row);
  if (!change.enough) return -1;
  return Math.abs(change.by) + (change.clear ? 1 : 0);
}

/** The visible rows: key habits first, then each group in order; rows under 5 chances hidden and counted. */
export function sections(spots: readonly HabitCount[], sort: Sort): { sections: Section[]; hidden: number } {
  const visible = spots.filter((row) => row.could >= MIN_CHANCES);
  const hidden = spots.length - visible.length;
  const key = KEY_HABITS.map((spot) => visible.find((row) => row.spot === spot)).filter((row): row is HabitCount => row !== undefined);
  const result: Section[] = key.length > 0 ? [{ heading: "key", rows: key }] : [];
  for (const group of GROUPS) {
    const rows = visible
      .filter((row) => SPOTS[row.spot].group === group && !KEY_HABITS.includes(row.spot))
      .map((row, index) => ({ row, index }))
      .sort((a, b) => sortScore(b.row, sort) - sortScore(a.row, sort) || a.index - b.index)
      .map((entry) => entry.row);
    if (rows.length > 0) result.push({ heading: group, rows });
  }
  return { sections: result, hidden };
}

/** The row shown when none is picked: clear changes first, the biggest first, then spots that are not outcomes, then most done. */
export function firstRow(rows: readonly HabitCount[]): HabitCount | null {
  const ranked = rows
    .map((row, index) => ({ row, index, change: changeOf(row) }))
    .sort(
      (a, b) =>
        Number(b.change.clear) - Number(a.change.clear) ||
        (a.change.clear && b.change.clear ? Math.abs(b.change.by) - Math.abs(a.change.by) : 0) ||
        Number(SPOTS[a.row.spot].kind === "outcome") - Number(SPOTS[b.row.spot].kind === "outcome") ||
        b.row.did - a.row.did ||
        a.index - b.index,
    );
  return ranked[0]?.row ?? null;
}

const BIG_BLIND_ONLY: readonly Spot[] = ["bbDefend", "bbFold"];
const NOT_IN_BIG_BLIND: readonly Spot[] = ["open", "limp", "callRaise", "foldRaise"];

/** Whether a spot can happen in a seat. */
export function possibleIn(spot: Spot, position: string): boolean {
  if (position === "bb") return !NOT_IN_BIG_BLIND.includes(spot);
  return !BIG_BLIND_ONLY.includes(spot);
}

/** A cell of the "seat" view. */
export function seatCell(spot: Spot, position: string, row: HabitCount | undefined): "never" | "few" | "shown" {
  if (!possibleIn(spot, position)) return "never";
  if (row === undefined || row.could < SEAT_CHANCES) return "few";
  return "shown";
}

type RangeKind = "leak" | "complement" | "leakNear" | "guides";
type Grade = "agree" | "one" | "rough";

export interface UsualRange {
  low: number;
  high: number;
  kind: RangeKind;
  near: boolean;
  /** The statistic whose range it is, for leak finder ranges. */
  stat?: StatId;
  grade?: Grade;
}

const LINKED: Partial<Record<Spot, StatId>> = {
  threeBet: "threeBet",
  reRaisedFold: "foldToThreeBet",
  cbet: "cbet",
  showdown: "wtsd",
  wonShowdown: "wsd",
};

const guide = (low: number, high: number, grade: Grade, near = false): UsualRange => ({ low, high, kind: "guides", near, grade });

/** The usual range of a row of the "all" view, or null. */
export function usualRange(
  spot: Spot,
  game: "cash" | "tournament",
  seats: number | null,
  position: string | null,
  thresholds: UserThresholds | null = null,
): UsualRange | null {
  const size = seats ?? 6;
  const bands = bandsForTableSize(thresholds, size);
  const leak = (stat: StatId, kind: RangeKind = "leak", near = false): UsualRange | null => {
    const range: Bands | undefined = bands[stat];
    return range === undefined ? null : { low: range[0], high: range[1], kind, near, stat };
  };
  if (spot === "open" && (position === "btn" || position === "sb")) return leak("steal");
  const linked = LINKED[spot];
  if (linked !== undefined) return leak(linked);
  if (spot === "cbetCheck") {
    const cbet = leak("cbet");
    return cbet === null ? null : { low: 100 - cbet.high, high: 100 - cbet.low, kind: "complement", near: false, stat: "cbet" };
  }
  if (game === "cash" && size === 6 && position !== null) {
    if (spot === "open" && position === "utg") return guide(15, 18, "agree");
    if (spot === "open" && position === "hj") return guide(18, 22, "rough");
    if (spot === "open" && position === "co") return guide(25, 30, "rough");
    if (spot === "callRaise" && position === "btn") return guide(5, 8, "one");
    if (spot === "threeBet" && position === "btn") return guide(7.5, 12, "one");
  }
  if (game === "tournament") {
    if (spot === "bbFold") return leak("foldToSteal", "leakNear", true);
    if (spot === "bbDefend") {
      const fold = leak("foldToSteal", "leakNear", true);
      return fold === null ? null : { ...fold, low: 100 - fold.high, high: 100 - fold.low };
    }
    if (spot === "flopFold") return leak("foldToCbet", "leakNear", true);
    return null;
  }
  const full = size >= 7;
  switch (spot) {
    case "limp":
      return guide(0, 5, "rough");
    case "callRaise":
      return full ? guide(2, 5, "rough") : guide(3, 10, "rough");
    case "foldRaise":
      return full ? guide(85, 93, "rough") : guide(80, 90, "rough");
    case "reRaisedCall":
      return full ? null : guide(31, 48, "rough");
    case "reRaisedRaise":
      return guide(2, 4, "rough", true);
    case "bbDefend":
      return full ? guide(20, 35, "agree", true) : guide(25, 40, "agree", true);
    case "bbFold":
      return full ? guide(65, 80, "agree", true) : guide(60, 75, "agree", true);
    case "flopFold":
      return guide(40, 60, "agree", true);
    case "flopCall":
      return guide(30, 50, "rough");
    case "flopRaise":
      return guide(5, 12, "rough");
    case "wonNoShowdown":
      return guide(27, 40, "rough", true);
    default:
      return null;
  }
}

export type Finding =
  | { kind: "change"; row: HabitCount; change: Change }
  | { kind: "range"; row: HabitCount; range: UsualRange; under: boolean }
  | { kind: "most"; row: HabitCount };

/** Up to three findings: the clearest change, the row furthest outside a leak finder range, the spot done most. */
export function findings(rows: readonly HabitCount[], rangeOf: (row: HabitCount) => UsualRange | null): Finding[] {
  const found: Finding[] = [];
  const named = new Set<Spot>();
  const changes = rows.map((row) => ({ row, change: changeOf(row) })).filter((entry) => entry.change.clear);
  changes.sort((a, b) => Math.round(Math.abs(b.change.by) * 100) - Math.round(Math.abs(a.change.by) * 100));
  if (changes.length > 0) {
    found.push({ kind: "change", ...changes[0] });
    named.add(changes[0].row.spot);
  }
  let furthest: { row: HabitCount; range: UsualRange; under: boolean; distance: number } | null = null;
  for (const row of rows) {
    if (named.has(row.spot) || row.could < COMPARE_CHANCES) continue;
    const range = rangeOf(row);
    if (range === null || (range.kind !== "leak" && range.kind !== "complement")) continue;
    const percent = rateOf(row) * 100;
    const distance = percent < range.low ? range.low - percent : percent > range.high ? percent - range.high : 0;
    if (distance > 0 && (furthest === null || distance > furthest.distance)) furthest = { row, range, under: percent < range.low, distance };
  }
  if (furthest !== null) {
    found.push({ kind: "range", row: furthest.row, range: furthest.range, under: furthest.under });
    named.add(furthest.row.spot);
  }
  const most = rows.filter((row) => SPOTS[row.spot].kind !== "outcome" && row.did > 0 && !named.has(row.spot)).sort((a, b) => b.did - a.did)[0];
  if (most !== undefined) found.push({ kind: "most", row: most });
  return found;
}

/** The hands behind a row: the view's scope with the habit; the worst list with the losses. */
export function habitHandsFilter(
  scope: { game: "cash" | "tournament"; period: Period; money: string | null; site: HandFilter["site"] },
  spot: Spot,
  label: string,
  position: string | null,
  worst: number | null = null,
): HandFilter {
  return handFilter({
    period: scope.period,
    game: scope.game,
    money: scope.game === "cash" ? scope.money : null,
    position: position ?? "any",
    habit: { spot, worst, label },
    site: scope.site,
  });
}

export function isKind(spot: Spot, kind: SpotKind): boolean {
  return SPOTS[spot].kind === kind;
}
