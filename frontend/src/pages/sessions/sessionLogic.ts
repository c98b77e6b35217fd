// The sessions list's logic: the filter and its default, the arguments of the
// page query, each session's place, detail and bb/100, and the ticked
// sessions with what saving them may include. Pure functions.
import { formatMoney, formatNumber, formatSignedFixed } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import type { Game, GameKind, Period } from "../../hands/handFilter";
import { tableSizeText } from "../../hands/handFormats";
import { bbPer100 } from "../../hands/winRate";
import type { SessionRow as WireSessionRow, SessionsPage, TournamentTitle as WireTournamentTitle } from "../../frame/generated/commands";

export interface SessionFilter {
  period: Period;
  game: Game;
  stakes: string;
  buyIn: string;
  players: string;
  result: string;
  site: SiteId | null;
  sites?: SiteId[];
}

export const DEFAULT_SESSION_FILTER: SessionFilter = Object.freeze({
  period: "all",
  game: "all",
  stakes: "all",
  buyIn: "all",
  players: "any",
  result: "any",
  site: null,
}) as SessionFilter;

export type SessionSort = "when" | "result" | "stakes" | "hands" | "time";

export interface SessionOrder {
  sort: SessionSort;
  descending: boolean;
}

export type TournamentTitle = WireTournamentTitle;

export type SessionRow = WireSessionRow;

export type SessionsPageAnswer = SessionsPage;

export const SESSIONS_PAGE_SIZE = 20;

/** True when any key differs from the start value. */
export function sessionFilterSet(filter: SessionFilter): boolean {
  return (Object.keys(DEFAULT_SESSION_FILTER) as (keyof SessionFilter)[]).some(
    (key) => JSON.stringify(filter[key]) !== JSON.stringify(DEFAULT_SESSION_FILTER[key]),
  ) || (filter.sites?.length ?? 0) > 0;
}

/** The page sent: clamped to the last page of the last known total. */
export function clampedPage(page: number, lastTotal: number | null, size = SESSIONS_PAGE_SIZE): number {
  if (lastTotal === null) return page;
  return Math.min(page, Math.max(0, Math.ceil(lastTotal / size) - 1));
}

/** The arguments of "sessionsPage": the game kind in place of the page's game. */
export function sessionsPageArgs(filter: SessionFilter, kind: GameKind | null, order: SessionOrder, page: number, clock: Clock) {
  const sent = kind === null ? filter : { ...filter, game: kind };
  return { filter: sent, order, page, size: SESSIONS_PAGE_SIZE, clock };
}

/** The order after a click on a sortable header: the current one flips, another starts descending. */
export function nextSessionOrder(order: SessionOrder, sort: SessionSort): SessionOrder {
  return order.sort === sort ? { sort, descending: !order.descending } : { sort, descending: true };
}

/** A tournament's title: its name; else its game, with the players when known; without a title its number. */
export function tournamentTitle(id: number, title: TournamentTitle | null): string {
  if (title === null) return t("Tournament #{{id}}", { id });
  if (title.name !== null && title.name !== "") return title.name;
  if (title.players === null) return title.game;
  return t("{{game}}, {{count}} players", { game: title.game, count: title.players });
}

/** The session's stakes, joined by ", ". */
export function sessionStakes(row: SessionRow): string {
  const one = (amount: number) => (row.currency === null ? formatNumber(amount) : formatMoney(amount, row.currency));
  return row.stakes.map((stake) => `${one(stake.smallBlind)}/${one(stake.bigBlind)}`).join(", ");
}

/** The place and the detail line of a session. */
export function sessionPlace(row: SessionRow): { place: string; detail: string } {
  if (row.tournament !== null) return { place: tournamentTitle(row.tournament.id, row.tournament.title), detail: row.tournament.buyIn };
  const first = row.tables[0] ?? "";
  const more = row.tables.length - 1;
  return { place: more > 0 ? `${first} +${more}` : first, detail: sessionStakes(row) };
}

/** bb/100 with one decimal and a sign; "–" for a tournament or too few hands. */
export function sessionBbPer100(row: SessionRow): string {
  const rate = row.format === "tournament" ? null : bbPer100(row.netBb, row.hands);
  return rate === null ? "–" : formatSignedFixed(rate, 1);
}

/** The table sizes, joined by ", ". */
export function tableSizes(row: SessionRow): string {
  return row.maxSeats.map(tableSizeText).join(", ");
}

/** The ticked sessions: id to site. */
export type Selection = ReadonlyMap<number, SiteId>;

/** Ticks or unticks sessions. */
export function tick(selection: Selection, rows: readonly { id: number; site: SiteId }[], on: boolean): Map<number, SiteId> {
  const next = new Map(selection);
  for (const row of rows) {
    if (on) next.set(row.id, row.site);
    else next.delete(row.id);
  }
  return next;
}

export interface SaveState {
  /** The ticked sessions counted (those of resting sites left out). */
  counted: number;
  /** The sessions whose hands are saved (Winamax's left out). */
  saved: number[];
  hidden: boolean;
  disabled: boolean;
  anyWinamax: boolean;
}

/** What the save button of the ticked sessions does. */
export function saveState(selection: Selection, resting: readonly SiteId[]): SaveState {
  const counted = [...selection].filter(([, site]) => !resting.includes(site));
  const saved = counted.filter(([, site]) => site !== "winamax").map(([id]) => id);
  return {
    counted: counted.length,
    saved,
    hidden: counted.some(([, site]) => site === "ggpoker"),
    disabled: counted.length > 0 && saved.length === 0,
    anyWinamax: counted.some(([, site]) => site === "winamax"),
  };
}

/** The label the file name is made from. */
export function historiesLabel(sessions: number): string {
  return sessions === 1 ? t("session hand histories") : t("{{count}} sessions hand histories", { count: sessions });
}
