// The orders of the hands list as its column headers offer them: a click
// chooses the first order of the header's group, or the next one when the
// list is already in that group, wrapping round.
import { translatable } from "../frame/i18n/strings";

export type HandOrder =
  | "newest"
  | "oldest"
  | "biggestWins"
  | "biggestLosses"
  | "siteAz"
  | "siteZa"
  | "tableAz"
  | "tableZa"
  | "cardsStrongest"
  | "cardsWeakest"
  | "seatEarly"
  | "seatLate"
  | "preflopMost"
  | "preflopLeast"
  | "flopHighest"
  | "flopLowest"
  | "flopSuited"
  | "flopConnected"
  | "turnHighest"
  | "turnLowest"
  | "riverHighest"
  | "riverLowest";

export type SortColumn = "when" | "site" | "table" | "cards" | "seat" | "preflop" | "flop" | "turn" | "river" | "result";

export const ORDER_GROUPS: Record<SortColumn, { orders: HandOrder[]; title: string }> = {
  when: { orders: ["newest", "oldest"], title: translatable("when they were played") },
  site: { orders: ["siteAz", "siteZa"], title: translatable("the poker site") },
  table: { orders: ["tableAz", "tableZa"], title: translatable("the table’s name") },
  cards: { orders: ["cardsStrongest", "cardsWeakest"], title: translatable("your starting hand, the strongest first") },
  seat: { orders: ["seatEarly", "seatLate"], title: translatable("your seat, in the order the preflop action goes") },
  preflop: { orders: ["preflopMost", "preflopLeast"], title: translatable("what you did before the flop, the most raises first") },
  flop: {
    orders: ["flopHighest", "flopLowest", "flopSuited", "flopConnected"],
    title: translatable("the flop: its highest card, then its suits, then how connected it is"),
  },
  turn: { orders: ["turnHighest", "turnLowest"], title: translatable("the turn card, the highest first") },
  river: { orders: ["riverHighest", "riverLowest"], title: translatable("the river card, the highest first") },
  result: { orders: ["biggestWins", "biggestLosses"], title: translatable("what you won or lost, in big blinds") },
};

/** The order after a click on the column's header. */
export function nextOrder(current: HandOrder, column: SortColumn): HandOrder {
  const orders = ORDER_GROUPS[column].orders;
  const at = orders.indexOf(current);
  return at < 0 ? orders[0] : orders[(at + 1) % orders.length];
}

/** The arrow beside the header: down for the first, third and fourth order of its group, up for the second; none outside it. */
export function orderArrow(current: HandOrder, column: SortColumn): "descending" | "ascending" | undefined {
  const at = ORDER_GROUPS[column].orders.indexOf(current);
  if (at < 0) return undefined;
  return at === 1 ? "ascending" : "descending";
}

/** True in the orders whose result cell also shows big blinds. */
export function showsBigBlinds(order: HandOrder): boolean {
  return order === "biggestWins" || order === "biggestLosses";
}
