// The dashboard's scope (game, money kind, period, sites, clock) worked out
// from the page's "dashboard" answer and the user's picks, the answer's rows
// kept for a scope, and the hands filter every widget starts from. Pure.
import type { Currency } from "../../frame/format";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import { handFilter, type HandFilter, type Period } from "../../hands/handFilter";
import type { SessionRow } from "../sessions/sessionLogic";
import type { Dashboard, ReportScope, TournamentResult as WireTournamentResult } from "../../frame/generated/commands";

export type DashboardGame = "tournaments" | "cash" | "playMoney";

export type TournamentResult = WireTournamentResult;

export type DashboardAnswer = Dashboard;

export interface Scope {
  game: DashboardGame;
  /** A currency, "play", or null for no money restriction. */
  money: Currency | "play" | null;
  period: Period;
  clock: Clock;
}

const THIRTY_DAYS_MS = 30 * 86_400_000;

/** The game shown: the one chosen, else cash with cash hands only, else tournaments; play money as cash unless both kinds are there. */
export function gameOf(chosen: "cash" | "tournament" | "playMoney" | null, answer: DashboardAnswer): DashboardGame {
  const base: DashboardGame =
    chosen === null ? (answer.anyCash && !answer.anyTournaments ? "cash" : "tournaments") : chosen === "tournament" ? "tournaments" : chosen;
  if (base === "playMoney" && !bothCashKinds(answer.cash)) return "cash";
  return base;
}

/** True when the sessions hold both real-money and play-money sessions. */
export function bothCashKinds(sessions: readonly SessionRow[]): boolean {
  return sessions.some((row) => row.currency !== null) && sessions.some((row) => row.currency === null);
}

/** Currencies ranked by use, most first, ties by first appearance. */
export function rankCurrencies(list: readonly (Currency | null)[]): Currency[] {
  const counts = new Map<Currency, number>();
  for (const currency of list) if (currency !== null) counts.set(currency, (counts.get(currency) ?? 0) + 1);
  return [...counts.entries()].sort((a, b) => b[1] - a[1]).map(([currency]) => currency);
}

/** The game's real currencies in their ranking. */
export function gameCurrencies(game: DashboardGame, answer: DashboardAnswer): Currency[] {
  if (game === "playMoney") return [];
  if (game === "tournaments") return rankCurrencies(answer.tournaments.map((row) => row.currency));
  return rankCurrencies(answer.cash.map((row) => row.currency));
}

/** The picked currency, else the preferred one, when the game has it; else its most used; null without any. */
export function chosenCurrency(currencies: readonly Currency[], picked: Currency | null, preferred: Currency | null): Currency | null {
  for (const candidate of [picked, preferred]) if (candidate !== null && currencies.includes(candidate)) return candidate;
  return currencies[0] ?? null;
}

/** The scope's money kind. */
export function moneyOf(game: DashboardGame, answer: DashboardAnswer, currency: Currency | null): Currency | "play" | null {
  if (game === "playMoney") return "play";
  if (game === "tournaments") return currency;
  if (answer.cash.some((row) => row.currency !== null)) return currency;
  if (answer.cash.some((row) => row.currency === null)) return "play";
  return null;
}

/** The period shown: the picked one, else the last 30 days when there was play of the scope in them, else all time. */
export function periodOf(picked: Period | null, game: DashboardGame, money: Currency | "play" | null, answer: DashboardAnswer, clock: Clock): Period {
  if (picked !== null) return picked;
  const since = clock.nowMs - THIRTY_DAYS_MS;
  if (game === "tournaments") return answer.tournaments.some((row) => row.startedMs >= since) ? "30d" : "all";
  return answer.cash.some((row) => row.startedMs >= since && cashMatches(row, money)) ? "30d" : "all";
}

function cashMatches(row: SessionRow, money: Currency | "play" | null): boolean {
  if (money === null) return true;
  if (money === "play") return row.currency === null;
  return row.currency === money;
}

/** Bounds of a period in ms from the clock, as the back end works them out for named periods and day ranges. */
export function periodBounds(period: Period, clock: Clock, startOfDay: (day: string) => number): { from: number | null; to: number | null } {
  if (typeof period === "object") return { from: startOfDay(period.from), to: startOfDay(addOneDay(period.to)) };
  switch (period) {
    case "today":
      return { from: startOfDay(clock.today), to: null };
    case "7d":
      return { from: clock.nowMs - 7 * 86_400_000, to: null };
    case "30d":
      return { from: clock.nowMs - THIRTY_DAYS_MS, to: null };
    case "year":
      return { from: startOfDay(`${clock.today.slice(0, 4)}-01-01`), to: null };
    default:
      return { from: null, to: null };
  }
}

function addOneDay(day: string): string {
  const [y, m, d] = day.split("-").map(Number);
  const next = new Date(Date.UTC(y, m - 1, d + 1));
  return next.toISOString().slice(0, 10);
}

const inBounds = (ms: number, bounds: { from: number | null; to: number | null }) =>
  (bounds.from === null || ms >= bounds.from) && (bounds.to === null || ms < bounds.to);

/** The cash sessions of the scope's money, sites and period bounds, in the answer's order. */
export function cashRows(answer: DashboardAnswer, money: Currency | "play" | null, sites: readonly SiteId[], bounds: { from: number | null; to: number | null }): SessionRow[] {
  return answer.cash.filter((row) => cashMatches(row, money) && (sites.length === 0 || sites.includes(row.site)) && inBounds(row.startedMs, bounds));
}

/** The tournaments of the sites and currency (one without a currency counts for every currency), within the bounds. */
export function tournamentRows(answer: DashboardAnswer, currency: Currency | "play" | null, sites: readonly SiteId[], bounds: { from: number | null; to: number | null }): TournamentResult[] {
  return answer.tournaments.filter(
    (row) =>
      (sites.length === 0 || sites.includes(row.site)) &&
      (currency === null || row.currency === null || row.currency === currency) &&
      inBounds(row.startedMs, bounds),
  );
}

/** The hands filter a widget starts from. */
export function scopeHandsFilter(scope: Scope, sites: readonly SiteId[]): HandFilter {
  return handFilter({
    game: scope.game === "tournaments" ? "tournament" : "cash",
    period: scope.period,
    money: scope.game === "tournaments" ? null : scope.money,
    ...sitesPart(sites),
  });
}

/** None gives `site` null, one gives that site, more give `sites`. */
export function sitesPart(sites: readonly SiteId[]): { site: SiteId | null; sites?: SiteId[] } {
  if (sites.length === 0) return { site: null };
  if (sites.length === 1) return { site: sites[0] };
  return { site: null, sites: [...sites] };
}

/** The scope as a report query's scope. */
export function reportScope(scope: Scope, sites: readonly SiteId[]): ReportScope {
  return {
    game: scope.game === "tournaments" ? "tournament" : "cash",
    period: scope.period,
    seats: null,
    money: scope.game === "tournaments" ? null : scope.money,
    ...sitesPart(sites),
  };
}
