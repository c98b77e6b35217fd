// A hand as the replayer reads it: the JSON form of the back end's parsed hand
// ("get_hand"), or one of the built-in sample hands. Amounts are whole cents,
// or chips in tournaments and play money.
import type { Currency } from "../../frame/format";
import type { SiteId } from "../../frame/settings";

export type Street = "preflop" | "flop" | "turn" | "river";

export const STREETS: readonly Street[] = ["preflop", "flop", "turn", "river"];

/** The board's length on each street. */
export const BOARD_LENGTH: Record<Street, number> = { preflop: 0, flop: 3, turn: 4, river: 5 };

export type ActionKind =
  | { kind: "postAnte" | "postSmallBlind" | "postBigBlind" | "call" | "bet"; amount: number }
  | { kind: "fold" | "check" }
  | { kind: "raise"; by: number; to: number };

export interface HandAction {
  street: Street;
  player: string;
  kind: ActionKind;
  allIn: boolean;
}

export interface Payout {
  player: string;
  amount: number;
}

export interface HandSeat {
  number: number;
  player: string;
  stack: number;
  sittingOut: boolean;
}

export interface ReplayHand {
  site: SiteId;
  id: number;
  /** The site's own hand number, when it differs from the id. */
  siteNumber?: string | null;
  format: "regular" | "fastFold";
  smallBlind: number;
  bigBlind: number;
  currency: Currency | null;
  playedAt: { local: string; zone: string };
  table: string;
  maxSeats: number;
  buttonSeat: number;
  seats: HandSeat[];
  hero: { player: string; cards: string[] } | null;
  actions: HandAction[];
  board: string[];
  shown: { player: string; cards: string[] }[];
  uncalled: Payout[];
  collected: Payout[];
  totalPot: number;
  rake: number;
  tournament: { id: number | string; buyIn: string; level: number; buyInCents?: number; currency?: Currency | null } | null;
  finishes?: { player: string; place: number | null; prize: number | null }[];
  bounties?: Payout[];
  cashDrop?: number | null;
}

/** The exchange rate the page shows a hand's money at. */
export interface ShownRate {
  currency: Currency;
  rate: number;
}

/** The hero's seat number, or null when the hero is not seated. */
export function heroSeatNumber(hand: Pick<ReplayHand, "hero" | "seats">): number | null {
  if (hand.hero === null) return null;
  const hero = hand.hero.player;
  return hand.seats.find((seat) => seat.player === hero)?.number ?? null;
}

/** The site's hand number when known, else the id, as text. */
export function handNumber(hand: Pick<ReplayHand, "id" | "siteNumber">): string {
  return hand.siteNumber ?? String(hand.id);
}
