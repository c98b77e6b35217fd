// The texts and colours of a report table's cells, worked out once per row and
// kept: a table of a few hundred rows is drawn again on every choice the page
// saves, and asking the number formats anew for each of its cells cost more
// than drawing them.
import { formatPercent, formatSignedAmount, formatSignedFixed, formatNumber, type Currency } from "../../frame/format";
import type { DisplayRow } from "./reportRows";

/** One cell: its text and the classes that colour it. */
export interface Cell {
  text: string;
  className: string;
}

/** What decides the cells of a table, besides its rows. */
export interface CellChoices {
  /** Cash games show the Result column. */
  cash: boolean;
  /** The currency of money amounts, or null for chips. */
  currency: Currency | null;
  evReady: boolean;
  /** Narrow tables leave out the Flop column. */
  narrow: boolean;
}

const CELL = "px-2 py-1 text-right";
const MUTED = `${CELL} text-text-muted`;
const TONES = { muted: MUTED, positive: `${CELL} text-positive`, negative: `${CELL} text-negative` } as const;

const tone = (value: number, muted = false) => (muted || value === 0 ? TONES.muted : value > 0 ? TONES.positive : TONES.negative);

/** Big blinds signed with one decimal, "0" when they round to zero. */
function bbText(value: number): string {
  const rounded = Math.round(value * 10) / 10;
  return rounded === 0 ? "0" : formatSignedFixed(rounded, 1);
}

/** A share from 0 to 1 as a whole percentage, "–" for none. */
function shareText(value: number | null): string {
  return value === null ? "–" : formatPercent(value * 100);
}

/** The cells after the label, in the order of the columns shown. */
export function reportCells(row: DisplayRow, choices: CellChoices, isTotal = false): Cell[] {
  const { cash, currency, evReady, narrow } = choices;
  const none = row.hands === 0;
  const cells: Cell[] = [{ text: formatNumber(row.hands), className: CELL }];
  if (cash) cells.push({ text: formatSignedAmount(row.net, currency), className: tone(row.net) });
  cells.push({ text: bbText(row.netBb), className: tone(row.netBb) });
  cells.push({ text: bbText(row.bbPer100), className: tone(row.bbPer100, none) });
  cells.push({ text: evReady ? bbText(row.evBbPer100) : "…", className: CELL });
  if (!narrow) cells.push({ text: none ? "–" : shareText(row.sawFlop), className: MUTED });
  cells.push({ text: none ? "–" : shareText(row.showdown), className: MUTED });
  cells.push({ text: shareText(row.wonAtShowdown), className: isTotal ? `${MUTED} font-semibold` : MUTED });
  return cells;
}

/**
 * Keeps the cells of each row object for the same choices, so drawing the
 * same rows again (or the same rows in another order) formats nothing anew.
 */
export class CellCache {
  private choices: CellChoices | null = null;
  private kept = new WeakMap<DisplayRow, Cell[]>();

  cells(row: DisplayRow, choices: CellChoices, isTotal = false): Cell[] {
    const before = this.choices;
    if (
      before === null ||
      before.cash !== choices.cash ||
      before.currency !== choices.currency ||
      before.evReady !== choices.evReady ||
      before.narrow !== choices.narrow
    ) {
      this.choices = { ...choices };
      this.kept = new WeakMap();
    }
    let cells = this.kept.get(row);
    if (cells === undefined) {
      cells = reportCells(row, choices, isTotal);
      this.kept.set(row, cells);
    }
    return cells;
  }
}
