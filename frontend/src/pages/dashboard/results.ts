// What the results widgets count from the sessions and tournaments of the
// scope: key numbers, the running total, best and worst entries with runs, and
// the calendar's days. Pure functions.
import type { SessionRow } from "../sessions/sessionLogic";
import type { TournamentResult } from "./scope";
import { bbPer100 } from "../../hands/winRate";

export interface CashNumbers {
  net: number;
  sessions: number;
  hands: number;
  minutes: number;
  /** Big blinds per 100 hands; null without hands. */
  bbPer100: number | null;
}

export function cashNumbers(rows: readonly SessionRow[]): CashNumbers {
  let net = 0;
  let hands = 0;
  let minutes = 0;
  let netBb = 0;
  for (const row of rows) {
    net += row.net;
    hands += row.hands;
    minutes += row.durationMinutes;
    netBb += row.netBb;
  }
  return { net, sessions: rows.length, hands, minutes, bbPer100: bbPer100(netBb, hands) };
}

export interface TournamentNumbers {
  buyIns: number;
  cashed: number;
  net: number;
  /** Percent; null when the known buy-ins are 0. */
  roi: number | null;
  someCostUnknown: boolean;
  played: number;
  won: number;
  hands: number;
  reEntries: number;
  finished: number;
  inTheMoney: number;
}

export function inTheMoney(row: TournamentResult): boolean {
  return row.place === 1 || (row.prizeCents ?? 0) > 0;
}

export function tournamentNumbers(rows: readonly TournamentResult[]): TournamentNumbers {
  let buyIns = 0;
  let cashed = 0;
  let knownCost = 0;
  let knownCashed = 0;
  let someCostUnknown = false;
  let won = 0;
  let hands = 0;
  let reEntries = 0;
  let finished = 0;
  let itm = 0;
  for (const row of rows) {
    const back = (row.prizeCents ?? 0) + row.bountiesCents;
    buyIns += row.costCents ?? 0;
    cashed += back;
    if (row.costCents === null) someCostUnknown = true;
    else {
      knownCost += row.costCents;
      knownCashed += back;
    }
    if (row.place === 1) won += 1;
    hands += row.hands;
    reEntries += Math.max(0, row.entries - 1);
    if (row.finished) {
      finished += 1;
      if (inTheMoney(row)) itm += 1;
    }
  }
  return {
    buyIns,
    cashed,
    net: cashed - buyIns,
    roi: knownCost > 0 ? ((knownCashed - knownCost) / knownCost) * 100 : null,
    someCostUnknown,
    played: rows.length,
    won,
    hands,
    reEntries,
    finished,
    inTheMoney: itm,
  };
}

export interface GraphPoint {
  /** Hands so far (cash) or tournaments so far. */
  x: number;
  total: number;
  sessionId: number;
  startedMs: number;
}

/** The running total after each entry, oldest first. */
export function runningTotal(rows: readonly { net: number; hands: number; sessionId: number; startedMs: number }[], byCount: boolean): GraphPoint[] {
  const sorted = [...rows].sort((a, b) => a.startedMs - b.startedMs || a.sessionId - b.sessionId);
  let x = 0;
  let total = 0;
  return sorted.map((row) => {
    x += byCount ? 1 : row.hands;
    total += row.net;
    return { x, total, sessionId: row.sessionId, startedMs: row.startedMs };
  });
}

export interface Entry {
  id: number;
  startedMs: number;
  net: number;
  /** A tournament won whose prize the hands do not tell: counts as won, never best or worst. */
  prizeUnknown: boolean;
}

export interface Records {
  best: Entry | null;
  worst: Entry | null;
  only: Entry | null;
  longestWin: number;
  current: { outcome: "won" | "lost" | "even"; count: number } | null;
}

function outcome(entry: Entry): "won" | "lost" | "even" {
  if (entry.prizeUnknown || entry.net > 0) return "won";
  return entry.net < 0 ? "lost" : "even";
}

/** Best and worst entries (the earlier on ties), the longest winning run and the current run; entries sorted by start. */
export function records(entries: readonly Entry[]): Records {
  const sorted = [...entries].sort((a, b) => a.startedMs - b.startedMs || a.id - b.id);
  let best: Entry | null = null;
  let worst: Entry | null = null;
  for (const entry of sorted) {
    if (entry.prizeUnknown) continue;
    if (entry.net > 0 && (best === null || entry.net > best.net)) best = entry;
    if (entry.net < 0 && (worst === null || entry.net < worst.net)) worst = entry;
  }
  const only = sorted.length === 1 && !sorted[0].prizeUnknown ? sorted[0] : null;
  let longestWin = 0;
  let run = 0;
  for (const entry of sorted) {
    run = outcome(entry) === "won" ? run + 1 : 0;
    longestWin = Math.max(longestWin, run);
  }
  let current: Records["current"] = null;
  if (sorted.length > 0) {
    const last = outcome(sorted[sorted.length - 1]);
    let count = 0;
    for (let index = sorted.length - 1; index >= 0 && outcome(sorted[index]) === last; index--) count++;
    current = { outcome: last, count };
  }
  return { best, worst, only, longestWin, current };
}

export interface CalendarDay {
  day: string;
  net: number;
  entries: number;
  unknownWins: number;
}

/** Weeks shown in a calendar of a width: floor((width − 28 + 3) / 15), 1 to 52. */
export function calendarWeeks(width: number): number {
  return Math.max(1, Math.min(52, Math.floor((width - 28 + 3) / 15)));
}

/** A day's colour strength 1 to 4 against the biggest absolute day net. */
export function dayStrength(net: number, biggest: number): number {
  if (biggest <= 0 || net === 0) return 0;
  return Math.max(1, Math.min(4, Math.ceil((Math.abs(net) / biggest) * 4)));
}

/** Adds days to a "YYYY-MM-DD" day. */
export function shiftDay(day: string, days: number): string {
  const [y, m, d] = day.split("-").map(Number);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

/** Monday of the day's week. */
function mondayOf(day: string): string {
  const [y, m, d] = day.split("-").map(Number);
  const weekday = (new Date(Date.UTC(y, m - 1, d)).getUTCDay() + 6) % 7;
  return shiftDay(day, -weekday);
}

/** The calendar's weeks, oldest first, each seven days from Monday, ending with the week of today. */
export function calendarGrid(today: string, weeks: number): string[][] {
  const lastMonday = mondayOf(today);
  return Array.from({ length: weeks }, (_, week) => {
    const monday = shiftDay(lastMonday, -7 * (weeks - 1 - week));
    return Array.from({ length: 7 }, (_, index) => shiftDay(monday, index));
  });
}

/** The longest run of consecutive played days, with its first day. */
export function longestStreak(days: readonly string[]): { count: number; from: string } | null {
  const sorted = [...new Set(days)].sort();
  let best: { count: number; from: string } | null = null;
  let start = 0;
  for (let index = 0; index < sorted.length; index++) {
    if (index > 0 && shiftDay(sorted[index - 1], 1) !== sorted[index]) start = index;
    const count = index - start + 1;
    if (best === null || count > best.count) best = { count, from: sorted[start] };
  }
  return best;
}
