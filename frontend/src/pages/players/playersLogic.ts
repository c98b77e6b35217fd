// The players list's logic: the request sent, the sort a header click gives,
// the rows drawn by the virtual list, the avatar of a name and the values of
// the key statistics from a player's counters. Pure functions.
import {
  confidenceShowsTone,
  counterOf,
  statBands,
  statConfidence,
  statNumber,
  STATS,
  statText as catalogueText,
  statTone,
  type Bands,
  type Counter,
  type PlayerCounters,
  type StatId,
  type Tone,
  type UserThresholds,
} from "../../hud/catalogue";
import type { SiteId } from "../../frame/settings";
import type { PlayerRow as WirePlayerRow, PlayersPage } from "../../frame/generated/commands";

export const PLAYERS_PAGE_SIZE = 100;
export const ROW_PX = 44;
const OVERSCAN_ROWS = 12;
const ASSUMED_VIEWPORT_PX = 600;

export type { Counter } from "../../hud/catalogue";

export type Counters = PlayerCounters;

export type PlayerRow = WirePlayerRow;

export type PlayersPageAnswer = PlayersPage;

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

/** How many rows the list draws at most for a viewport height: those in view plus the overscan on each side. */
export function drawnRowCount(viewport: number): number {
  return Math.ceil((viewport > 0 ? viewport : ASSUMED_VIEWPORT_PX) / ROW_PX) + 2 * OVERSCAN_ROWS + 2;
}

/**
 * The row each drawn element shows, by slot: a row keeps the slot of its
 * place modulo the count drawn, so a row that stays in view keeps its
 * element while the list scrolls; undefined for a slot with no row.
 */
export function rowSlots(first: number, last: number, count: number): (number | undefined)[] {
  const slots: (number | undefined)[] = new Array(count).fill(undefined);
  for (let index = first; index < Math.min(last, first + count); index++) slots[index % count] = index;
  return slots;
}

/** The rows in view for a scroll position, without the overscan. */
export function rowsInView(scrollTop: number, viewport: number, total: number): { first: number; last: number } {
  const first = Math.min(total, Math.max(0, Math.floor(scrollTop / ROW_PX)));
  const last = Math.min(total, Math.ceil((scrollTop + (viewport > 0 ? viewport : ASSUMED_VIEWPORT_PX)) / ROW_PX));
  return { first, last: Math.max(first, last) };
}

/**
 * Rows drawn with the view on every scroll, either way: the list is drawn a
 * frame after the scroll that moves it, so a wheel's scroll would otherwise
 * show a blank strip at the edge it moves towards for that frame.
 */
const LEAD_ROWS = 2;

/** The rows drawn as soon as the list scrolls: those in view and the lead on each side. */
export function rowsNearView(scrollTop: number, viewport: number, total: number): { first: number; last: number } {
  const view = rowsInView(scrollTop, viewport, total);
  return { first: Math.max(0, view.first - LEAD_ROWS), last: Math.min(total, view.last + LEAD_ROWS) };
}

/** How soon one scroll event must follow another for both to count as one fast scroll. */
export const FLING_GAP_MS = 100;

/**
 * Whether a scroll outruns the view: it moved a view's height or more since
 * the scroll event before, which had done so too, just before. Rows drawn for
 * such a place would be out of view by the next frame.
 */
export function outrunsView(step: number, previousStep: number, sincePrevious: number, viewport: number): boolean {
  return viewport > 0 && Math.abs(step) >= viewport && Math.abs(previousStep) >= viewport && sincePrevious < FLING_GAP_MS;
}

/**
 * The row each drawn element shows while the list scrolls. The rows near the
 * view are drawn at once; the overscan is that of the position the list has
 * settled at, drawn once the scroll rests, so that a scroll does not draw
 * rows that are gone before they are seen. An element with no row to
 * take yet keeps the one it showed, which lies outside the window and so out
 * of sight; undefined for an element that shows nothing.
 */
export function settledSlots(
  window: { first: number; last: number },
  view: { first: number; last: number },
  settled: { first: number; last: number },
  count: number,
  before: readonly (number | undefined)[],
): (number | undefined)[] {
  const inside = (index: number, range: { first: number; last: number }) => index >= range.first && index < range.last;
  return rowSlots(window.first, window.last, count).map((index, slot) =>
    index !== undefined && (inside(index, view) || inside(index, settled)) ? index : before[slot],
  );
}

/**
 * How many rows beyond those drawn, either way, have their pages asked for:
 * a page is then on its way before its rows scroll into the window, and
 * arrives while they are still out of it, rather than filling rows on screen
 * while the list scrolls.
 */
const LOOK_AHEAD_ROWS = PLAYERS_PAGE_SIZE;

/** The pages to ask for while rows first to last (exclusive) are drawn in a list of total rows. */
export function pagesAround(first: number, last: number, total: number): number[] {
  return pagesOf(Math.max(0, first - LOOK_AHEAD_ROWS), Math.max(last, Math.min(total, last + LOOK_AHEAD_ROWS)));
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

export const LIST_STATS = ["vpip", "pfr", "threeBet", "af", "cbet", "wtsd"] as const satisfies readonly StatId[];
export const KEY_STATS = ["vpip", "pfr", "threeBet", "af", "cbet", "foldToCbet", "wtsd", "wsd"] as const satisfies readonly StatId[];

const BAR_SCALES: Partial<Record<StatId, number>> = { vpip: 60, pfr: 50, threeBet: 20, fourBet: 20, af: 6, cbet: 100, wtsd: 50 };

/** The top of a statistic's bar in the profile. */
export function barScale(id: StatId): number {
  return BAR_SCALES[id] ?? (STATS[id].format === "percent" ? 100 : 6);
}

/** A player's pair of one statistic. */
export function counterIn(counters: Counters, id: StatId): Counter {
  return counterOf(counters, id);
}

/** The statistic's value as the catalogue formats it, "–" without a chance. */
export function statText(counters: Counters, id: StatId): string {
  return catalogueText(STATS[id], counterIn(counters, id));
}

/** The value on the statistic's scale, or null without a chance (a ratio with bets and no calls reads as +∞). */
export function statValue(counters: Counters, id: StatId): number | null {
  return statNumber(STATS[id], counterIn(counters, id));
}

/**
 * How a value is drawn: its tone against the colour bands in force at the
 * table size, shown only once the sample is at least medium; a value on a
 * thin sample stays neutral and faded.
 */
export function statLook(
  counters: Counters,
  id: StatId,
  seats: number | null,
  thresholds: UserThresholds | null = null,
  known?: Bands,
): { tone: Tone; faded: boolean; bands: Bands } {
  const stat = STATS[id];
  const counter = counterIn(counters, id);
  const bands = known ?? statBands(id, thresholds, seats);
  const steady = confidenceShowsTone(statConfidence(stat, counter));
  return { tone: steady ? statTone(stat, counter, bands) : "neutral", faded: !steady, bands };
}

/** The stat colours kept for the page: "#rrggbb" in lower case, or null for the theme's usual colour. */
export interface StatColors {
  cold: string | null;
  hot: string | null;
}

const COLOR = /^#[0-9a-f]{6}$/i;

/** The page value "players" read leniently: anything but a colour code reads as null. */
export function readStatColors(value: unknown): StatColors {
  const colors = (value as { colors?: Record<string, unknown> } | null | undefined)?.colors;
  const one = (color: unknown) => (typeof color === "string" && COLOR.test(color) ? color.toLowerCase() : null);
  return { cold: one(colors?.cold), hot: one(colors?.hot) };
}
