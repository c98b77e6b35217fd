// What the hand pane loads for one hand and how it turns the answers into what
// it shows: the hand itself, the factor that shows its money in the currency the
// user chose, and the counters of the players seated at it. The hand and its
// rate are asked together, so the hand is never drawn first in one currency and
// then in another; the players' counters follow, as they need the hand's seats.
import type { Currency } from "../frame/format";
import type { SiteId } from "../frame/settings";
import { DEFAULT_VISIBLE_STATS, shownStats, type PlayerCounters, type StatId } from "../hud/catalogue";
import { lookForTable, visibleOn, type HudLook } from "../hud/look";
import type { ParsedHand } from "./handText";
import type { ShownRate as WireShownRate } from "../frame/generated/commands";
import type { QueryArgs } from "../frame/queries/queryTable";

/** The answer of "shown_rate": the hand's money times `rate` is money in `currency`. */
export type ShownRate = WireShownRate;

/** The answer of "players_counters": counters by player name; a name left out has no hands. */
export type CountersByPlayer = Record<string, PlayerCounters>;

type PlayersState = "reading" | "failed" | CountersByPlayer;

export type HandDetail =
  | { id: number; status: "failed" }
  | {
      id: number;
      status: "shown";
      /** The hand with its money in the shown currency. */
      hand: ParsedHand;
      /** The currency it was played in; null for play money and chips. */
      playedIn: Currency | null;
      rate: ShownRate | null;
      players: PlayersState;
    };

/** The commands the loader asks, and where it reports a failure. */
export interface DetailCalls {
  getHand: (args: { id: number; site: SiteId }) => Promise<ParsedHand | null>;
  shownRate: (args: { id: number; site: SiteId }) => Promise<ShownRate | null>;
  playersCounters: (args: CountersArgs) => Promise<CountersByPlayer>;
  report: (what: string, error: unknown) => void;
}

export type CountersArgs = QueryArgs<"playersCounters">;

const SITES: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];

/** The hand's own site when it names one, else the one the list gave. */
export function siteOf(hand: ParsedHand, fallback: SiteId): SiteId {
  const named = hand.site.toLowerCase();
  return (SITES as readonly string[]).includes(named) ? (named as SiteId) : fallback;
}

/**
 * What "players_counters" is asked for a hand: its seated players once each,
 * its game format and site, and for a tournament hand with the user in it the
 * tournament, so the user's own row counts that tournament alone.
 */
export function countersArgs(hand: ParsedHand, fallbackSite: SiteId): CountersArgs {
  const site = siteOf(hand, fallbackSite);
  const args: CountersArgs = {
    players: [...new Set(hand.seats.map((seat) => seat.player))],
    format: hand.tournament === null ? "cash" : "tournament",
    site,
  };
  if (hand.tournament === null || hand.hero === null) return args;
  return { ...args, tournament: { site, id: hand.tournament.id, player: hand.hero.player } };
}

/** Cents times a factor, rounded half away from zero to whole cents. */
export function convertCents(cents: number, rate: number): number {
  const scaled = Math.abs(cents) * rate;
  return Math.sign(cents) * Math.round(scaled);
}

/**
 * The hand with its money in the shown currency: every amount of a real-money
 * hand times the rate, rounded to whole cents. Play money, chips and a hand
 * without a rate stay as played.
 */
export function shownHand(hand: ParsedHand, rate: ShownRate | null): ParsedHand {
  if (rate === null || hand.currency === null || hand.tournament !== null || !Number.isFinite(rate.rate)) return hand;
  const money = (cents: number) => convertCents(cents, rate.rate);
  const payouts = (list: { player: string; amount: number }[] | undefined) =>
    list?.map((payout) => ({ ...payout, amount: money(payout.amount) }));
  return {
    ...hand,
    currency: rate.currency,
    smallBlind: money(hand.smallBlind),
    bigBlind: money(hand.bigBlind),
    seats: hand.seats.map((seat) => ({ ...seat, stack: money(seat.stack) })),
    actions: hand.actions.map((action) => {
      const kind = action.kind;
      if (kind.kind === "raise") return { ...action, kind: { ...kind, by: money(kind.by), to: money(kind.to) } };
      if ("amount" in kind) return { ...action, kind: { ...kind, amount: money(kind.amount) } };
      return action;
    }),
    collected: payouts(hand.collected) ?? [],
    ...(hand.uncalled !== undefined && { uncalled: payouts(hand.uncalled) }),
    ...(hand.bounties !== undefined && { bounties: payouts(hand.bounties) }),
    ...(typeof hand.cashDrop === "number" && { cashDrop: money(hand.cashDrop) }),
    totalPot: money(hand.totalPot),
    rake: money(hand.rake),
  };
}

/**
 * Loads one hand for the pane and tells each step to `onChange`: the hand with
 * its rate (or its failure), then its players' counters (or theirs). A failed
 * rate shows the hand as played; a failed hand asks nothing more. The returned
 * function drops whatever is still on its way.
 */
export function loadHandDetail(id: number, site: SiteId, calls: DetailCalls, onChange: (detail: HandDetail) => void): () => void {
  let dropped = false;
  const tell = (detail: HandDetail) => {
    if (!dropped) onChange(detail);
  };
  const rate = calls.shownRate({ id, site }).catch((error: unknown) => {
    calls.report("Could not read the exchange rate", error);
    return null;
  });
  Promise.all([calls.getHand({ id, site }), rate]).then(
    ([hand, shown]) => {
      if (dropped) return;
      if (hand === null) {
        tell({ id, status: "failed" });
        return;
      }
      const detail = { id, status: "shown", hand: shownHand(hand, shown), playedIn: hand.currency, rate: shown, players: "reading" } as const;
      tell(detail);
      calls.playersCounters(countersArgs(hand, site)).then(
        (players) => tell({ ...detail, players }),
        (error: unknown) => {
          calls.report("Could not load the player stats", error);
          tell({ ...detail, players: "failed" });
        },
      );
    },
    (error: unknown) => {
      calls.report("Could not load the hand", error);
      tell({ id, status: "failed" });
    },
  );
  return () => {
    dropped = true;
  };
}

/** One seated player's row under the hand. */
export interface SeatRow {
  seat: number;
  player: string;
  you: boolean;
  /** Null when the player has no hands under the hand's format and site. */
  counters: PlayerCounters | null;
}

/** The seated players in seat order, each once, the user's own seat marked. */
export function seatRows(hand: ParsedHand, counters: CountersByPlayer): SeatRow[] {
  const seen = new Set<string>();
  return [...hand.seats]
    .sort((a, b) => a.number - b.number)
    .filter((seat) => !seen.has(seat.player) && seen.add(seat.player))
    .map((seat) => ({
      seat: seat.number,
      player: seat.player,
      you: hand.hero !== null && hand.hero.player === seat.player,
      counters: Object.hasOwn(counters, seat.player) ? counters[seat.player] : null,
    }));
}

/** At most this many statistics fit a row beside the name and the hands. */
const DETAIL_STATS_MAX = 8;

/** The statistics the user's HUD shows at a table of this size, the first few of them. */
export function detailStats(look: HudLook, seats: number): StatId[] {
  const table = lookForTable(look, seats);
  const shown = shownStats(table.visibleStats, table.customStats);
  return (shown.length > 0 ? shown : [...DEFAULT_VISIBLE_STATS]).slice(0, DETAIL_STATS_MAX);
}

// The cards' surfaces of the two themes, as hex for the contrast test.
const CARD_SURFACES = { dark: "#2a2d33", light: "#ffffff" } as const;

/**
 * The HUD's own tone colours where they read on the page's cards; a colour
 * picked for a HUD background of the other brightness is left to the theme's
 * own tone, so a value is never drawn too faint to read.
 */
export function hudTones(look: Pick<HudLook, "coldColor" | "hotColor">, theme: "dark" | "light"): { cold: string | null; hot: string | null } {
  const keep = (color: string) => (visibleOn(color, CARD_SURFACES[theme]) ? color : null);
  return { cold: keep(look.coldColor), hot: keep(look.hotColor) };
}

/** The currency the hand's money was turned into, when it differs from the one it was played in. */
export function convertedInto(detail: { hand: ParsedHand; playedIn: Currency | null; rate: ShownRate | null }): Currency | null {
  if (detail.rate === null || detail.playedIn === null || detail.hand.tournament !== null) return null;
  return detail.rate.currency === detail.playedIn ? null : detail.rate.currency;
}
