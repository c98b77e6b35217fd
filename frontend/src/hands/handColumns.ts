// The optional columns of the hands table and which of them fit: the seat
// first, then the chosen columns in their fixed order while they fit, then the
// site when 78 px more still fit. Before the width is known every column shows.
import { translatable } from "../frame/i18n/strings";
import { HAND_COLUMNS, type HandColumn } from "../frame/sharedPages";

export const FIXED_WIDTH = 366;
const SITE_WIDTH = 78;
const SEAT_WIDTH = 48;

export const COLUMN_TEXTS: Record<HandColumn, { label: string; description: string; width: number }> = {
  preflop: {
    label: translatable("Preflop"),
    description: translatable("What you did before the flop, and what the pot held when it came to you"),
    width: 155,
  },
  finalHand: { label: translatable("Final hand"), description: translatable("The best hand your cards made with the board you saw"), width: 112 },
  flop: { label: translatable("Flop"), description: translatable("The flop, and what you did on it"), width: 95 },
  turn: { label: translatable("Turn"), description: translatable("The turn, and what you did on it"), width: 72 },
  river: { label: translatable("River"), description: translatable("The river, and what you did on it"), width: 70 },
};

/** The table's full width with the chosen columns. */
export function fullWidth(chosen: readonly HandColumn[]): number {
  return FIXED_WIDTH + SEAT_WIDTH + chosen.reduce((sum, column) => sum + COLUMN_TEXTS[column].width, 0);
}

/** The columns shown at a measured width (null: not measured yet). */
export function columnsShown(chosen: readonly HandColumn[], width: number | null): { seat: boolean; site: boolean; optional: HandColumn[] } {
  const ordered = HAND_COLUMNS.filter((column) => chosen.includes(column));
  if (width === null) return { seat: true, site: true, optional: ordered };
  let used = FIXED_WIDTH;
  let seat = false;
  const optional: HandColumn[] = [];
  const candidates: ("seat" | HandColumn)[] = ["seat", ...ordered];
  for (const candidate of candidates) {
    const needed = candidate === "seat" ? SEAT_WIDTH : COLUMN_TEXTS[candidate].width;
    if (used + needed > width) break;
    used += needed;
    if (candidate === "seat") seat = true;
    else optional.push(candidate);
  }
  return { seat, site: used + SITE_WIDTH <= width, optional };
}
