// The waveform's columns and bars. Each step is a column at least 44 px wide
// (a street as wide as its cards); when they do not fill the width, the spare
// room is shared out evenly among the columns that do not need more than the
// even share. Each bar rises by the square root of the chips its step moved,
// against the largest step drawn that is not a return or a collection.
import type { ReplayFrame } from "../model/frames";
import { hasBar, stepAmounts } from "./stepWords";

export const BAR_AREA = 64;
export const MIN_COLUMN = 44;
export const CARD_WIDTH = 28;
const CARD_GAP = 2;
export const COLUMN_GAP = 1;
export const INNER_SPACE = 6;
const HIGHEST = 78;
const LOWEST = 8;

/** The least width of a step's column. */
export function minimumWidth(frame: ReplayFrame): number {
  if (frame.event.kind !== "street") return MIN_COLUMN;
  const cards = frame.event.cards.length;
  return Math.max(MIN_COLUMN, cards * CARD_WIDTH + Math.max(0, cards - 1) * CARD_GAP + 2);
}

/** Each column's width for a timeline `width` pixels wide (the inner space at both ends taken off). */
export function columnWidths(frames: readonly ReplayFrame[], width: number): number[] {
  const minimums = frames.map(minimumWidth);
  const available = width - 2 * INNER_SPACE - Math.max(0, frames.length - 1) * COLUMN_GAP;
  const needed = minimums.reduce((sum, value) => sum + value, 0);
  if (frames.length === 0 || needed >= available) return minimums;
  // Columns wider than the even share keep their minimum; the others share what remains.
  const fixed = new Set<number>();
  let share = available / frames.length;
  for (;;) {
    let changed = false;
    minimums.forEach((minimum, index) => {
      if (!fixed.has(index) && minimum > share) {
        fixed.add(index);
        changed = true;
      }
    });
    const rest = available - [...fixed].reduce((sum, index) => sum + minimums[index], 0);
    share = rest / Math.max(1, frames.length - fixed.size);
    if (!changed) break;
  }
  const even = Math.floor(share);
  let leftOver = Math.round(available - [...fixed].reduce((sum, index) => sum + minimums[index], 0) - even * (frames.length - fixed.size));
  return minimums.map((minimum, index) => {
    if (fixed.has(index)) return minimum;
    const extra = leftOver > 0 ? 1 : 0;
    leftOver -= extra;
    return even + extra;
  });
}

/** Each drawn step's bar height in percent of the bar area, or null for a step without a bar. */
export function barHeights(frames: readonly ReplayFrame[], drawnUpTo: number): (number | null)[] {
  const amounts = stepAmounts(frames);
  let largest = 1;
  frames.forEach((frame, index) => {
    const kind = frame.event.kind;
    if (index <= drawnUpTo && hasBar(frame) && kind !== "uncalled" && kind !== "collect") largest = Math.max(largest, amounts[index]);
  });
  return frames.map((frame, index) => {
    if (!hasBar(frame)) return null;
    const height = (Math.sqrt(amounts[index]) / Math.sqrt(largest)) * HIGHEST;
    return Math.max(LOWEST, Math.min(HIGHEST, height));
  });
}

/** The smallest scroll that keeps a column `margin` pixels inside a view, or the scroll as it is. */
export function scrollToShow(scroll: number, view: number, left: number, width: number, margin = 160): number {
  const room = Math.min(margin, Math.max(0, (view - width) / 2));
  if (left - room < scroll) return Math.max(0, left - room);
  if (left + width + room > scroll + view) return left + width + room - view;
  return scroll;
}

/** How far the pointer's edge zone scrolls on one animation frame: s × (1 + 13 c²), c how deep in the 128 px zone. */
export function edgeScroll(pointer: number, view: number, zone = 128): number {
  if (pointer < zone) {
    const depth = Math.min(1, (zone - pointer) / zone);
    return -(1 + 13 * depth * depth);
  }
  if (pointer > view - zone) {
    const depth = Math.min(1, (pointer - (view - zone)) / zone);
    return 1 + 13 * depth * depth;
  }
  return 0;
}
