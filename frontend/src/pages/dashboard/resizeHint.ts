// While a widget is resized, the pointer can go on past the widget's width or
// height limits; the board then names the limit it is pushing against, more
// strongly the further the pointer went.
import { GAP_PX, ROW_STEP_PX } from "./layout";

/** The edge a resize drags: left, right or bottom. */
export type ResizeEdge = "w" | "e" | "s";

type LimitText = "Max width" | "Min width" | "Max height" | "Min height";

export interface ResizeHint {
  text: LimitText;
  /** From just over 0 at the threshold to 1 at 140 px past the limit. */
  strength: number;
}

/** The limits of one widget in columns and rows, as the grid holds them. */
interface GridLimits {
  minW: number;
  maxW: number;
  minH: number;
  maxH: number;
}

/** The widget's size, limits and pointer when its resize started. */
export interface ResizeStart {
  edge: ResizeEdge;
  pointerX: number;
  pointerY: number;
  widthPx: number;
  heightPx: number;
  limits: GridLimits;
  columnPx: number;
}

/** Pushing further than this past a limit shows its name. */
const HINT_AFTER_PX = 6;
/** The tint is at its strongest this far past the limit. */
const STRONGEST_AT_PX = 140;

export const spanPx = (columns: number, columnPx: number) => columns * columnPx + (columns - 1) * GAP_PX;
export const rowsPx = (rows: number) => rows * ROW_STEP_PX - GAP_PX;

/** The edge of a resize handle, read from the handle's class ("react-resizable-handle-e"). */
export function edgeOf(target: EventTarget | null): ResizeEdge | null {
  const name = target instanceof Element ? target.getAttribute("class") ?? "" : "";
  const found = /react-resizable-handle-(w|e|s)\b/.exec(name);
  return found === null ? null : (found[1] as ResizeEdge);
}

function hintFor(overPx: number, text: LimitText): ResizeHint | null {
  if (overPx <= HINT_AFTER_PX) return null;
  return { text, strength: Math.min(overPx, STRONGEST_AT_PX) / STRONGEST_AT_PX };
}

/** The limit the pointer pushes against, or null while it stays within 6 px of the limits. */
export function resizeHint(start: ResizeStart, pointerX: number, pointerY: number): ResizeHint | null {
  const { limits, columnPx } = start;
  if (start.edge === "s") {
    const wanted = start.heightPx + (pointerY - start.pointerY);
    return hintFor(wanted - rowsPx(limits.maxH), "Max height") ?? hintFor(rowsPx(limits.minH) - wanted, "Min height");
  }
  const dx = pointerX - start.pointerX;
  const wanted = start.widthPx + (start.edge === "e" ? dx : -dx);
  return hintFor(wanted - spanPx(limits.maxW, columnPx), "Max width") ?? hintFor(spanPx(limits.minW, columnPx) - wanted, "Min width");
}

/** One resize from its start to its end: where the pointer was last, and whether Escape cancelled it. */
export class ResizeTrack {
  lastX: number;
  lastY: number;
  cancelled = false;

  constructor(readonly widget: string, readonly start: ResizeStart) {
    this.lastX = start.pointerX;
    this.lastY = start.pointerY;
  }

  /** The pointer moved: the hint to show now. */
  move(pointerX: number, pointerY: number): ResizeHint | null {
    if (this.cancelled) return null;
    this.lastX = pointerX;
    this.lastY = pointerY;
    return resizeHint(this.start, pointerX, pointerY);
  }

  /** Escape: the resize ends where the pointer is, and its result is thrown away. */
  cancel(): { x: number; y: number } {
    this.cancelled = true;
    return { x: this.lastX, y: this.lastY };
  }

  /** Whether the size the resize ended at is kept. */
  get keeps(): boolean {
    return !this.cancelled;
  }
}
