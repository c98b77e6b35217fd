// Practice hands: spots kept from the odds calculator, with the commands that
// keep them in the back end's store (or, in a browser, in memory) and the
// pure helpers the page builds them with.
import { t, translatable } from "../../frame/i18n/strings";
import { CATEGORY_NAMES } from "../../equity/categories";
import { handValue, categoryOf } from "../../equity/handValue";

interface PracticeSeat {
  seat: number;
  cards: string[];
  win: number;
  tie: number;
  made?: number | null;
}

export interface PracticeSpot {
  seats: PracticeSeat[];
  board: string[];
  exact: boolean;
  deals: number;
}

export interface PracticeHand {
  id: number;
  name: string;
  savedAt: string;
  spot: PracticeSpot;
}

export const MOST_KEPT = 500;

export interface PracticeService {
  list(): Promise<PracticeHand[]>;
  save(name: string, spot: PracticeSpot): Promise<PracticeHand>;
  rename(id: number, name: string): Promise<PracticeHand | null>;
  remove(id: number): Promise<null>;
  restore(hand: PracticeHand): Promise<null>;
  clear(): Promise<null>;
  [operation: string]: (...args: any[]) => Promise<unknown>;
}

/** One table seat's two card places. */
export type SeatCards = [string | null, string | null];

export interface TableCards {
  seats: SeatCards[];
  board: (string | null)[];
}

/** The counted result of the playing seats, in seat order. */
export interface CountedResult {
  win: number[];
  tie: number[];
  exact: boolean;
  deals: number;
}

/** The spot to keep, or null without a result, two playing seats or a ready board. */
export function spotFromTable(
  playing: { seat: number; cards: string[] }[],
  board: string[],
  result: CountedResult | null,
): PracticeSpot | null {
  if (result === null || playing.length < 2 || result.win.length !== playing.length) return null;
  if (board.length === 1 || board.length === 2) return null;
  return {
    seats: playing.map(({ seat, cards }, i) => ({
      seat,
      cards,
      win: result.win[i],
      tie: result.tie[i] ?? 0,
      made: board.length >= 3 ? categoryOf(handValue([...cards, ...board])) : null,
    })),
    board,
    exact: result.exact,
    deals: result.deals,
  };
}

/** The calculator's table holding a spot's cards (seats above 9 left out). */
export function tableFromSpot(spot: PracticeSpot): TableCards {
  const table: TableCards = { seats: Array.from({ length: 10 }, () => [null, null] as SeatCards), board: [null, null, null, null, null] };
  for (const seat of spot.seats) {
    if (seat.seat > 9) continue;
    table.seats[seat.seat] = [seat.cards[0] ?? null, seat.cards[1] ?? null];
  }
  spot.board.slice(0, 5).forEach((card, i) => (table.board[i] = card));
  return table;
}

/** The first "Hand {{number}}" from the count of hands plus one that no hand is named. */
export function nextHandName(names: readonly string[]): string {
  const taken = new Set(names.map((name) => name.trim()));
  let number = names.length + 1;
  while (taken.has(t("Hand {{number}}", { number }))) number++;
  return t("Hand {{number}}", { number });
}

const SUIT_SYMBOLS: Record<string, string> = { s: "♠", h: "♥", d: "♦", c: "♣" };

/** A card as its rank ("10" for T) and suit symbol. */
export function cardText(card: string): string {
  return (card[0] === "T" ? "10" : card[0]) + (SUIT_SYMBOLS[card[1]] ?? card[1]);
}

const cardsText = (cards: readonly string[]) => cards.map(cardText).join(" ");

/** The spot told by its cards: K♣ Q♣ vs 9♠ 9♦ on J♣ 9♣ 2♥. */
export function describeSpot(spot: PracticeSpot): string {
  const hands = spot.seats.map((seat) => cardsText(seat.cards)).join(" vs ");
  if (spot.board.length === 0) return hands;
  return t("{{hands}} on {{board}}", { hands, board: cardsText(spot.board) });
}

/** The name shown for a hand: its name, or its cards when it has none. */
export function handTitle(hand: PracticeHand): string {
  const name = hand.name.trim();
  return name === "" ? describeSpot(hand.spot) : name;
}

const newestFirst = (a: PracticeHand, b: PracticeHand) =>
  a.savedAt < b.savedAt ? 1 : a.savedAt > b.savedAt ? -1 : b.id - a.id;

/** The hand first, then the others without its id, newest first, at most 500. */
export function withSavedHand(list: readonly PracticeHand[], hand: PracticeHand): PracticeHand[] {
  return [hand, ...list.filter((other) => other.id !== hand.id)].sort(newestFirst).slice(0, MOST_KEPT);
}

/** The hands whose title, cards or kinds of hand hold the query. */
export function matchPracticeHands(list: readonly PracticeHand[], query: string): PracticeHand[] {
  const wanted = query.trim().toLowerCase();
  if (wanted === "") return [...list];
  return list.filter((hand) => {
    const words = [
      handTitle(hand),
      describeSpot(hand.spot),
      ...hand.spot.seats.flatMap((seat) => seat.cards),
      ...hand.spot.board,
      ...hand.spot.seats.map((seat) => (seat.made == null ? "" : t(CATEGORY_NAMES[seat.made] ?? ""))),
    ];
    return words.join(" ").toLowerCase().includes(wanted);
  });
}

const STREETS = [translatable("Preflop"), translatable("Flop"), translatable("Turn"), translatable("River")];

/** The English street of a spot's board. */
export function streetOf(spot: PracticeSpot): string {
  const cards = spot.board.length;
  if (cards === 0) return STREETS[0];
  if (cards === 3) return STREETS[1];
  if (cards === 4) return STREETS[2];
  return STREETS[3];
}
