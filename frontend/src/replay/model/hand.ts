// A hand as the replayer reads it: the JSON form of the back end's parsed hand
// ("get_hand"), or one of the built-in sample hands. Amounts are whole cents,
// or chips in tournaments and play money.
import type { Currency } from "../../frame/format";
import type { HandJson } from "../../frame/export/handHistory";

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

/** The parsed hand: the one form the back end's hand module writes. */
export type ReplayHand = HandJson;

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
