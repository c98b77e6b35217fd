// The odds calculator's table: ten seats of two card places and five board
// places, each holding a card or nothing, a card on the table at most once,
// and the selected place that the next card from the deck goes to.
import type { SeatCards, TableCards } from "./practiceHands";

export type Place = { kind: "seat"; seat: number; slot: 0 | 1 } | { kind: "board"; slot: number };

export interface TableState extends TableCards {
  selected: Place | null;
}

const FIRST_PLACE: Place = { kind: "seat", seat: 0, slot: 0 };

export function emptyTable(): TableState {
  return { seats: Array.from({ length: 10 }, () => [null, null] as SeatCards), board: [null, null, null, null, null], selected: FIRST_PLACE };
}

function cardAt(table: TableCards, place: Place): string | null {
  return place.kind === "seat" ? table.seats[place.seat][place.slot] : table.board[place.slot];
}

function withCard(table: TableState, place: Place, card: string | null): TableState {
  if (place.kind === "seat") {
    const seats = table.seats.map((cards, seat) => {
      if (seat !== place.seat) return cards;
      const changed: SeatCards = [...cards];
      changed[place.slot] = card;
      return changed;
    });
    return { ...table, seats };
  }
  const board = table.board.map((held, slot) => (slot === place.slot ? card : held));
  return { ...table, board };
}

function samePlace(a: Place | null, b: Place | null): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** Whether the card lies anywhere on the table. */
function onTable(table: TableCards, card: string): boolean {
  return table.board.includes(card) || table.seats.some((cards) => cards.includes(card));
}

/** Where the selection goes after a card was put at `place`. */
function nextPlace(table: TableState, place: Place): Place | null {
  if (place.kind === "seat" && place.slot === 0 && table.seats[place.seat][1] === null) return { kind: "seat", seat: place.seat, slot: 1 };
  if (place.kind === "board") {
    for (let slot = place.slot + 1; slot < 5; slot++) if (table.board[slot] === null) return { kind: "board", slot };
    return null;
  }
  if (place.seat === 0 && table.seats[1][0] === null) return { kind: "seat", seat: 1, slot: 0 };
  const slot = table.board.indexOf(null);
  return slot === -1 ? null : { kind: "board", slot };
}

/** A click on a card of the deck. */
export function putCard(table: TableState, card: string): TableState {
  if (table.selected === null || onTable(table, card)) return table;
  const placed = withCard(table, table.selected, card);
  return { ...placed, selected: nextPlace(placed, table.selected) };
}

/** A click on a place: its card goes back to the deck and the place is selected. */
export function pressPlace(table: TableState, place: Place): TableState {
  return { ...withCard(table, place, null), selected: place };
}

/** A drag from the deck (from null) or from a place, dropped on a place or off the table (to null). */
export function dropCard(table: TableState, card: string, from: Place | null, to: Place | null): TableState {
  if (from === null && (to === null || onTable(table, card))) return table;
  if (from !== null && samePlace(from, to)) return table;
  if (to === null) return from === null ? table : withCard(table, from, null);
  let moved: TableState;
  if (from === null) moved = withCard(table, to, card);
  else moved = withCard(withCard(table, from, cardAt(table, to)), to, card);
  if (moved.selected !== null && cardAt(moved, moved.selected) !== null) moved = { ...moved, selected: nextPlace(moved, to) };
  return moved;
}

/** The seats holding both cards, in seat order. */
export function playingSeats(table: TableCards): { seat: number; cards: string[] }[] {
  return table.seats.flatMap((cards, seat) => (cards[0] !== null && cards[1] !== null ? [{ seat, cards: [cards[0], cards[1]] }] : []));
}

/** The filled board places, in order. */
export function boardCards(table: TableCards): string[] {
  return table.board.filter((card): card is string => card !== null);
}

/** No board card, or at least three. */
export function boardReady(table: TableCards): boolean {
  const cards = boardCards(table).length;
  return cards === 0 || cards >= 3;
}
