// The hands list's filter as the back end reads it, its default, the readings
// of the cards field and the stakes search, and the changes the frame makes
// before the page asks (the shared game kind, the resting sites, the player
// hidden while a poker client is open). Pure functions.
import type { GameFilter, HabitSlice, HandFilter as SentHandFilter, HandOrder, Period, ReportGame, ReportSlice } from "../frame/generated/commands";
import type { Clock } from "../frame/time/clock";
import type { SiteId } from "../frame/settings";

export type Game = GameFilter;
export type GameKind = ReportGame;

/** A named period or a range of days ("YYYY-MM-DD"). */
export type { Period };

/** How a list of hands is sorted. */
export type { HandOrder };

/** The named periods, in the order the period pickers offer them. */
export const NAMED_PERIODS = ["today", "7d", "30d", "year", "all"] as const satisfies readonly Extract<Period, string>[];

const DAY = /^\d{4}-\d{2}-\d{2}$/;

/** Whether the text is a day of the calendar, "YYYY-MM-DD". */
function validDay(text: unknown): text is string {
  if (typeof text !== "string" || !DAY.test(text)) return false;
  const [year, month, day] = text.split("-").map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/**
 * A period as a page keeps or a picker gives it: a named period, or a range of
 * two valid days with from not after to; anything else is "all".
 */
export function readPeriod(value: unknown): Period {
  if (typeof value === "string") return NAMED_PERIODS.find((named) => named === value) ?? "all";
  if (typeof value === "object" && value !== null) {
    const { from, to } = value as { from?: unknown; to?: unknown };
    if (validDay(from) && validDay(to) && from <= to) return { from, to };
  }
  return "all";
}

/** Every key of a record the back end reads, the optional ones held as null when unused. */
type Held<T> = { [K in keyof T]-?: Exclude<T[K], undefined> };

/**
 * The filter as the pages keep it: every key the hands list reads, with the
 * label a report's or a habit's slice shows (which the back end leaves
 * alone), and the sites only when chosen.
 */
export type HandFilter = Omit<Held<SentHandFilter>, "report" | "habit" | "sites"> & {
  report: (ReportSlice & { label?: string }) | null;
  habit: (HabitSlice & { label?: string }) | null;
  sites?: SiteId[];
};

export const DEFAULT_HAND_FILTER: HandFilter = Object.freeze({
  period: "all",
  game: "all",
  stakes: "all",
  position: "any",
  players: "any",
  seats: "any",
  result: "any",
  showdown: "any",
  heroCards: "",
  source: "all",
  importId: null,
  tournamentId: null,
  player: null,
  report: null,
  money: null,
  habit: null,
  site: null,
}) as HandFilter;

/** A fresh default filter with some keys set. */
export function handFilter(changes: Partial<HandFilter> = {}): HandFilter {
  return { ...DEFAULT_HAND_FILTER, ...changes };
}

/** True when the filter differs from the default in any key, or names sites. */
export function filterIsSet(filter: HandFilter): boolean {
  if ((filter.sites?.length ?? 0) > 0) return true;
  const keys = Object.keys(DEFAULT_HAND_FILTER) as (keyof HandFilter)[];
  return keys.some((key) => JSON.stringify(filter[key]) !== JSON.stringify(DEFAULT_HAND_FILTER[key]));
}

const RANKS = "23456789TJQKA";

/**
 * Whether the cards field reads: one rank, or two ranks with an optional S or
 * O after two different ones; blanks and case ignored. Empty reads as nothing.
 */
export function cardsValid(text: string): boolean {
  const cards = text.replace(/\s+/g, "").toUpperCase();
  if (cards === "") return true;
  if (cards.length === 1) return RANKS.includes(cards);
  if (!RANKS.includes(cards[0]) || !RANKS.includes(cards[1])) return false;
  if (cards.length === 2) return true;
  return cards.length === 3 && cards[0] !== cards[1] && (cards[2] === "S" || cards[2] === "O");
}

/** The cards the list is narrowed by: the field's text when it reads, else nothing. */
function cardsSent(text: string): string {
  return cardsValid(text) ? text.replace(/\s+/g, "") : "";
}

/** What the page sees of the frame's filter: a plain filter takes the shared game kind. */
export function filterSeen(filter: HandFilter, kind: GameKind): HandFilter {
  if (filter.game === "all" && filter.tournamentId === null && filter.importId === null && filter.player === null)
    return { ...filter, game: kind };
  return filter;
}

/**
 * What the frame keeps of a filter the page changed, and the game kind after
 * it: a filter naming a tournament, an import or a player stays as it is;
 * another is kept with game "all", its cash or tournament game becoming the
 * game kind.
 */
export function filterTaken(filter: HandFilter, kind: GameKind): { filter: HandFilter; kind: GameKind } {
  if (filter.tournamentId !== null || filter.importId !== null || filter.player !== null) return { filter, kind };
  const next = filter.game === "cash" || filter.game === "tournament" ? filter.game : kind;
  return { filter: { ...filter, game: "all" }, kind: next };
}

/** The sites the filter chooses: `sites`, else its one site, else every site in use. */
function chosenSites(filter: HandFilter, inUse: readonly SiteId[]): SiteId[] {
  if ((filter.sites?.length ?? 0) > 0) return [...filter.sites!];
  if (filter.site !== null) return [filter.site];
  return [...inUse];
}

export interface Effective {
  filter: HandFilter;
  /** Every chosen site rests: the list gives way to this site's notice. */
  resting: SiteId | null;
}

/**
 * The filter the page asks with: without its player while any poker client
 * is open (or not known yet), and without the sites that rest while their
 * client runs.
 */
export function effectiveFilter(
  filter: HandFilter,
  rules: { anyClientOpen: boolean; ggpokerOpen: boolean; partyPokerOpen: boolean },
  inUse: readonly SiteId[],
): Effective {
  let asked = filter;
  if (rules.anyClientOpen && asked.player !== null) asked = { ...asked, player: null };
  const resting = new Set<SiteId>();
  if (rules.ggpokerOpen) resting.add("ggpoker");
  if (rules.partyPokerOpen) resting.add("partypoker");
  const chosen = chosenSites(asked, inUse);
  const awake = chosen.filter((site) => !resting.has(site));
  if (awake.length === chosen.length) return { filter: asked, resting: null };
  if (awake.length > 0) return { filter: { ...asked, site: null, sites: awake }, resting: null };
  const others = inUse.filter((site) => !resting.has(site));
  const restingSite: SiteId = chosen.includes("ggpoker") ? "ggpoker" : "partypoker";
  return { filter: { ...asked, site: null, sites: others.length > 0 ? others : ["pokerstars"] }, resting: restingSite };
}

/** The arguments of "handsPage". */
export function handsPageArgs(filter: HandFilter, order: HandOrder, page: number, size: number, clock: Clock, within?: number) {
  const sent = { ...filter, heroCards: cardsSent(filter.heroCards) };
  return within === undefined ? { filter: sent, order, page, size, clock } : { filter: sent, order, page, size, within, clock };
}

/** The page asked: the first row's page, limited to the last page of the last known total. */
export function askedPage(firstRow: number, size: number, lastTotal: number | null): number {
  const page = Math.floor(firstRow / size);
  if (lastTotal === null) return page;
  return Math.min(page, Math.max(0, Math.ceil(lastTotal / size) - 1));
}

export interface StakesOption {
  value: string;
  label: string;
  bigBlind: number;
}

/**
 * Whether a stakes option matches the typed search: case, currency signs and
 * blanks ignored, a comma read as a point; "nl" with a number matches that big
 * blind in cents; other text matches labels containing it (points ignored when
 * the text has none).
 */
export function stakesMatch(option: StakesOption, typed: string): boolean {
  const text = normalStakes(typed);
  if (text === "") return true;
  const nl = /^nl(\d+)$/.exec(text) ?? /^(\d+)nl$/.exec(text);
  if (nl !== null) return option.bigBlind === Number(nl[1]);
  const label = normalStakes(option.label);
  if (label.includes(text)) return true;
  return !text.includes(".") && label.replace(/\./g, "").includes(text);
}

function normalStakes(text: string): string {
  return text.toLowerCase().replace(/c\$/g, "").replace(/[€$£\s]/g, "").replace(/,/g, ".");
}
