// Rectangles as the overlay page compares, reads and sends them.
import type { Rect } from "../../hud/geometry";

/** True when the two lists hold the same rectangles in the same order. */
export function sameRects(a: readonly Rect[], b: readonly Rect[]): boolean {
  return a.length === b.length && a.every((rect, i) => rect.left === b[i].left && rect.top === b[i].top && rect.width === b[i].width && rect.height === b[i].height);
}

/** True when the rectangles overlap or touch. */
export const touches = (a: Rect, b: Rect) => a.left <= b.left + b.width && b.left <= a.left + a.width && a.top <= b.top + b.height && b.top <= a.top + a.height;

/** The rectangles of an event: [left, top, width, height] or {left, top, width, height}; anything else is skipped. */
export function readRects(value: unknown): Rect[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    if (Array.isArray(entry) && entry.length === 4 && entry.every((n) => typeof n === "number")) {
      return [{ left: entry[0], top: entry[1], width: entry[2], height: entry[3] }];
    }
    if (typeof entry === "object" && entry !== null) {
      const { left, top, width, height } = entry as Record<string, unknown>;
      if ([left, top, width, height].every((n) => typeof n === "number")) return [{ left, top, width, height } as Rect];
    }
    return [];
  });
}

/** The rectangle to a tenth of a pixel. */
export const roundRect = (rect: Rect): Rect => ({
  left: Math.round(rect.left * 10) / 10,
  top: Math.round(rect.top * 10) / 10,
  width: Math.round(rect.width * 10) / 10,
  height: Math.round(rect.height * 10) / 10,
});
