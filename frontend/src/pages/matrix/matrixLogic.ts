// The hand matrix's arithmetic: the 169 holdings in grid order, the value a
// square shows for the colour choice, the colour scale (the 95th-percentile
// size of the dealt hands' values) and each square's colour mix. Pure.

export type ColorBy = "net" | "perHand" | "dealt";
import type { MatrixCell as WireMatrixCell } from "../../frame/generated/commands";

export type MatrixCell = WireMatrixCell;

const GRID_RANKS = "AKQJT98765432";

/** The holding of the square in row r and column c. */
export function holdingAt(row: number, column: number): string {
  const a = GRID_RANKS[row];
  const b = GRID_RANKS[column];
  if (row === column) return a + b;
  return row < column ? `${a}${b}s` : `${b}${a}o`;
}

/** The 169 holdings, row by row. */
export function gridHoldings(): string[] {
  const holdings: string[] = [];
  for (let row = 0; row < 13; row++) for (let column = 0; column < 13; column++) holdings.push(holdingAt(row, column));
  return holdings;
}

/** The value of a dealt hand for the colour choice. */
export function cellValue(cell: MatrixCell, by: ColorBy): number {
  if (by === "dealt") return cell.dealt;
  if (by === "net") return cell.netBb;
  return cell.dealt === 0 ? 0 : cell.netBb / cell.dealt;
}

/** The 95th-percentile absolute value of the dealt hands' values. */
export function colorScale(cells: readonly MatrixCell[], by: ColorBy): number {
  const sizes = cells.filter((cell) => cell.dealt > 0).map((cell) => Math.abs(cellValue(cell, by))).sort((a, b) => a - b);
  if (sizes.length === 0) return 0;
  return sizes[Math.floor((sizes.length - 1) * 0.95)];
}

export type Tint = { kind: "none" } | { kind: "grey" } | { kind: "positive" | "negative" | "accent"; mix: number };

/** How a square is coloured: never dealt, grey about even, or a colour mixed in at a percentage. */
export function cellTint(cell: MatrixCell | undefined, by: ColorBy, scale: number): Tint {
  if (cell === undefined || cell.dealt === 0) return { kind: "none" };
  const value = cellValue(cell, by);
  const strength = scale === 0 ? 0 : Math.min(1, Math.abs(value) / scale);
  const mix = Math.round(10 + strength * 50);
  if (by === "dealt") return { kind: "accent", mix };
  if (Math.abs(value) < 0.05) return { kind: "grey" };
  return { kind: value >= 0 ? "positive" : "negative", mix };
}

/** The background of a tint, mixed in the OKLCH colour space into the surface colour. */
export function tintStyle(tint: Tint): string | undefined {
  if (tint.kind === "none") return undefined;
  if (tint.kind === "grey") return "var(--color-surface-raised)";
  return `color-mix(in oklch, var(--color-${tint.kind}) ${tint.mix}%, var(--color-surface))`;
}

/** Whole percentage of dealt hands won. */
export function wonPercent(cell: MatrixCell): number {
  return cell.dealt === 0 ? 0 : Math.round((cell.won / cell.dealt) * 100);
}

/** The page's position choice as the hands filter names it. */
export function handsPosition(position: string): string {
  if (position === "all") return "any";
  if (position === "ep") return "early";
  if (position === "mp") return "middle";
  return position;
}
