// The players list's logic: the request sent, the sort a header click gives,
// the rows drawn by the virtual list, the avatar of a name and the values of
// the key statistics from a player's counters. Pure functions.
import { formatFixed, formatPercent } from "../../frame/format";
import { translatable } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";

export const PLAYERS_PAGE_SIZE = 100;
export const ROW_PX = 44;
export const OVERSCAN_ROWS = 12;
export const ASSUMED_VIEWPORT_PX = 600;

export interface Counter {
  count: number;
  total: number;
}

export type Counters = { hands: number } & Record<string, Counter | number>;

export interface PlayerRow {
  site: SiteId;
  name: string;
  counters: Counters;
  lastSeen: { local: string; zone: string } | null;
}

export interface PlayersPageAnswer {
  total: number;
  players: PlayerRow[];
  handsBySeats: { seats: number; hands: number }[];
  shelves: { everyone: number; withNotes: number; recentlyNoted: number; labels: { label: number; players: number }[] } | null;
}

export interface PlayersRequest {
  search: string;
  minHands: number;
  sort: string;
  descending: boolean;
  hasNote: boolean;
  /** The label to filter by, already dropped when labels are hidden or it no longer exists. */
  label: number | null;
  site: SiteId | null;
  seats: number | null;
}

/** The arguments of "playersPage" for one page of the list. */
export function playersPageArgs(request: PlayersRequest, page: number) {
  return {
    query: {
      search: request.search,
      minHands: request.minHands,
      sort: request.sort,
      descending: request.descending,
      label: request.label,
      notes: request.hasNote ? "with" : "any",
      notedSince: null,
      site: request.site,
    },
    format: null,
    seats: request.seats,
    page,
    size: PLAYERS_PAGE_SIZE,
  };
}

/** The label sent: the chosen one while labels are shown and it still exists (or the labels are not read yet). */
export function labelSent(chosen: number | null, shown: boolean, labels: { colors: { id: number }[] } | null): number | null {
  if (chosen === null || !shown) return null;
  if (labels !== null && !labels.colors.some((label) => label.id === chosen)) return null;
  return chosen;
}

/** The sort after a header click: the current one flips; a new one starts descending, "name" ascending. */
export function nextPlayersSort(sort: string, descending: boolean, clicked: string): { sort: string; descending: boolean } {
  if (sort === clicked) return { sort, descending: !descending };
  return { sort: clicked, descending: clicked !== "name" };
}

/** The rows to draw for a scroll position: those in view plus 12 on each side. */
export function visibleRows(scrollTop: number, viewport: number, total: number): { first: number; last: number } {
  const first = Math.max(0, Math.floor(scrollTop / ROW_PX) - OVERSCAN_ROWS);
  const last = Math.min(total, Math.ceil((scrollTop + (viewport > 0 ? viewport : ASSUMED_VIEWPORT_PX)) / ROW_PX) + OVERSCAN_ROWS);
  return { first, last: Math.max(first, last) };
}

/** The pages holding a range of rows. */
export function pagesOf(first: number, last: number): number[] {
  if (last <= first) return [];
  const pages: number[] = [];
  for (let page = Math.floor(first / PLAYERS_PAGE_SIZE); page <= Math.floor((last - 1) / PLAYERS_PAGE_SIZE); page++) pages.push(page);
  return pages;
}

/** The avatar of a name: its colour (1 to 8) and its two characters. */
export function avatarOf(name: string): { color: number; text: string } {
  let hash = 0;
  for (const character of name) hash = (Math.imul(hash, 31) + character.codePointAt(0)!) >>> 0;
  const color = (hash % 8) + 1;
  const digits = /(\d+)$/.exec(name);
  const letters = [...name].filter((character) => /\p{L}/u.test(character));
  if (digits !== null && name.length > digits[1].length) return { color, text: `${[...name][0].toUpperCase()}${digits[1].slice(-2)}` };
  if (letters.length === 0) return { color, text: "?" };
  return { color, text: letters.slice(0, 2).join("").toUpperCase() };
}

export interface StatDef {
  key: string;
  short: string;
  name: string;
  ratio?: boolean;
  scale: number;
}

export const STATS: Record<string, StatDef> = {
  vpip: { key: "vpip", short: "VPIP", name: translatable("Voluntarily put money in the pot"), scale: 60 },
  pfr: { key: "pfr", short: "PFR", name: translatable("Preflop raise"), scale: 50 },
  threeBet: { key: "threeBet", short: "3B", name: translatable("Three-bet"), scale: 20 },
  af: { key: "af", short: "AF", name: translatable("Aggression factor"), ratio: true, scale: 6 },
  cbet: { key: "cbet", short: "CB", name: translatable("Continuation bet"), scale: 100 },
  foldToCbet: { key: "foldToCbet", short: "FCB", name: translatable("Fold to continuation bet"), scale: 100 },
  wtsd: { key: "wtsd", short: "WTSD", name: translatable("Went to showdown"), scale: 50 },
  wsd: { key: "wsd", short: "W$SD", name: translatable("Won money at showdown"), scale: 100 },
};

export const LIST_STATS = ["vpip", "pfr", "threeBet", "af", "cbet", "wtsd"] as const;
export const KEY_STATS = ["vpip", "pfr", "threeBet", "af", "cbet", "foldToCbet", "wtsd", "wsd"] as const;

/** The statistic's value (a percentage, or a ratio for AF), or null without a chance. */
export function statValue(counters: Counters, key: string): number | null {
  const counter = counters[key] as Counter | undefined;
  if (counter === undefined || typeof counter === "number") return null;
  if (STATS[key]?.ratio === true) return counter.total === 0 ? (counter.count === 0 ? null : counter.count) : counter.count / counter.total;
  return counter.total === 0 ? null : (counter.count / counter.total) * 100;
}

/** The statistic's text: a whole percentage, a ratio with one decimal, or "–". */
export function statText(counters: Counters, key: string): string {
  const value = statValue(counters, key);
  if (value === null) return "–";
  return STATS[key]?.ratio === true ? formatFixed(value, 1) : formatPercent(value);
}
