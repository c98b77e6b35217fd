// The hand summary the hands list answers with, and the texts of its cells:
// the hero's preflop line and the spot he faced, the final hand, what he did
// on each street, the board of each street and whether it came after his fold.
import type { Currency } from "../frame/format/money";
import { t, translatable } from "../frame/i18n/strings";
import type { SiteId } from "../frame/settings";
import type { SiteTime } from "../frame/time/dates";
import { categoryName } from "../equity/categories";
import type { HandsPage, StakesSeen as WireStakesSeen } from "../frame/generated/commands";

export interface StreetMove {
  kind: "fold" | "check" | "call" | "bet" | "raise";
  allIn?: boolean;
}

interface PreflopMove {
  kind: "fold" | "check" | "call" | "raise";
  bet?: number;
  allIn?: boolean;
}

export interface HeroSummary {
  player: string;
  cards: string[];
  position: string;
  net: number;
  sawFlop: boolean;
  showdown: boolean;
  preflop?: { raises: number; callers: number; moves: PreflopMove[] } | null;
  postflop?: { flop: StreetMove[]; turn: StreetMove[]; river: StreetMove[] };
  netAsPlayed?: number | null;
}

export interface HandSummary {
  id: number;
  site: SiteId;
  playedAt: SiteTime;
  table: string;
  format: string;
  maxSeats: number;
  smallBlind: number;
  bigBlind: number;
  currency: Currency | null;
  players: number;
  hero: HeroSummary | null;
  source: "folder" | "imported";
  importId: number | null;
  tournament: { id: number; buyIn: string; level: number; buyInCents?: number | null; currency?: Currency | null } | null;
  board: string[];
}

export type StakesSeen = WireStakesSeen;

export type HandsPageAnswer = HandsPage;

const RANK_ORDER = "AKQJT98765432";
const SUIT_ORDER = "shdc";

/** The hero's cards, the higher rank first, equal ranks by suit (spades, hearts, diamonds, clubs). */
export function orderedCards(cards: readonly string[]): string[] {
  return [...cards].sort((a, b) => RANK_ORDER.indexOf(a[0]) - RANK_ORDER.indexOf(b[0]) || SUIT_ORDER.indexOf(a[1]) - SUIT_ORDER.indexOf(b[1]));
}

const STREET_WORDS: Record<StreetMove["kind"], string> = {
  fold: translatable("Fold"),
  check: translatable("Check"),
  call: translatable("Call"),
  bet: translatable("Bet"),
  raise: translatable("Raise"),
};

/** One street's moves, joined by commas ("Bet, Call"); all-in marked. */
export function streetLine(moves: readonly StreetMove[] | undefined): string {
  return (moves ?? []).map((move) => (move.allIn ? t("{{move}} all-in", { move: t(STREET_WORDS[move.kind]) }) : t(STREET_WORDS[move.kind]))).join(", ");
}

/** The hero's preflop line ("Raise", "3-bet", "Call all-in"). */
export function preflopLine(hero: HeroSummary | null): string {
  const moves = hero?.preflop?.moves ?? [];
  return moves
    .map((move) => {
      const word =
        move.kind === "raise" && (move.bet ?? 2) > 2 ? t("{{bet}}-bet", { bet: move.bet }) : t(STREET_WORDS[move.kind]);
      return move.allIn ? t("{{move}} all-in", { move: word }) : word;
    })
    .join(", ");
}

/** What the pot held when it came to the hero. */
export function preflopSpot(hero: HeroSummary | null): string {
  const spot = hero?.preflop;
  if (spot === null || spot === undefined) return "";
  if (spot.raises === 0)
    return spot.callers === 0 ? t("Unopened pot") : t("Facing {{count}} limpers", { count: spot.callers });
  if (spot.raises === 1)
    return spot.callers === 0 ? t("Facing a raise") : t("Facing a raise and {{count}} callers", { count: spot.callers });
  const bet = spot.raises + 1;
  return spot.callers === 0
    ? t("Facing a {{bet}}-bet", { bet })
    : t("Facing a {{bet}}-bet and {{count}} callers", { bet, count: spot.callers });
}

type Street = "preflop" | "flop" | "turn" | "river";

/** The street on which the hero folded, or null. */
function foldStreet(hero: HeroSummary | null): Street | null {
  if (hero === null) return null;
  const folded = (moves: readonly { kind: string }[] | undefined) => moves !== undefined && moves.some((move) => move.kind === "fold");
  if (folded(hero.preflop?.moves)) return "preflop";
  if (folded(hero.postflop?.flop)) return "flop";
  if (folded(hero.postflop?.turn)) return "turn";
  if (folded(hero.postflop?.river)) return "river";
  return null;
}

const BOARD_SEEN: Record<Street, number> = { preflop: 0, flop: 3, turn: 4, river: 5 };

/** The final hand's two lines: the hand made and how it ended, or "Folded preflop"/"No flop" alone (muted). */
export function finalHand(hand: HandSummary): { main: string; detail: string | null; muted: boolean } {
  const fold = foldStreet(hand.hero);
  if (fold === "preflop") return { main: t("Folded preflop"), detail: null, muted: true };
  const seen = fold === null ? hand.board.length : Math.min(hand.board.length, BOARD_SEEN[fold]);
  if (hand.hero === null || seen < 3 || hand.hero.cards.length < 2) return { main: t("No flop"), detail: null, muted: true };
  const made = t(categoryName([...hand.hero.cards.slice(0, 2), ...hand.board.slice(0, seen)]));
  const detail =
    fold === "flop"
      ? t("folded on the flop")
      : fold === "turn"
        ? t("folded on the turn")
        : fold === "river"
          ? t("folded on the river")
          : hand.hero.showdown
            ? t("at showdown")
            : null;
  return { main: made, detail, muted: false };
}

/** The board cards of a street, each with whether it came after the hero folded. */
export function streetCards(hand: HandSummary, street: "flop" | "turn" | "river"): { card: string; faded: boolean }[] {
  const [from, to] = street === "flop" ? [0, 3] : street === "turn" ? [3, 4] : [4, 5];
  const fold = foldStreet(hand.hero);
  const seen = fold === null ? 5 : BOARD_SEEN[fold];
  return hand.board.slice(from, to).map((card, index) => ({ card, faded: from + index >= seen }));
}

/** The hero's net in big blinds, as played, or null without a hero or a big blind. */
export function netInBigBlinds(hand: HandSummary): number | null {
  if (hand.hero === null || hand.bigBlind <= 0) return null;
  return (hand.hero.netAsPlayed ?? hand.hero.net) / hand.bigBlind;
}
