// Dragging a panel or the HUD bar over the table. A press starts a drag when
// the user's drag key is held (the bar moves with the mouse alone; a panel also
// with Ctrl and the right button); it only moves once the pointer has travelled
// a few pixels, so a short press stays a click. The back end hears when a drag
// starts and ends, so the mouse stays with the page meanwhile. A panel pressed
// and moved as far without the key is told to the page, which says how to drag.
import { useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import type { Rect, Size } from "../../hud/geometry";
import { keyHeld } from "../../hud/dragKeys";
import type { DragKey } from "../../hud/look";
import { send } from "./sendOverlay";

const DRAG_TRAVEL = 3;
const DOUBLE_PRESS_MS = 400;

export interface Drag {
  kind: "panel" | "bar";
  /** The panel's screen place; -1 for the bar. */
  place: number;
  startX: number;
  startY: number;
  origin: Rect;
  moved: boolean;
  at: Rect;
  pointer: number;
  /** Started with a key held: letting go opens no pop-up. */
  withKey: boolean;
}

export interface PanelDrag {
  drag: Drag | null;
  /** Starts a drag from a press on a panel or the bar at `origin`; false when the press starts none. */
  start: (event: ReactPointerEvent<HTMLElement>, kind: Drag["kind"], place: number, origin: Rect) => boolean;
  move: (event: ReactPointerEvent) => void;
  /** Ends the drag of this pointer and answers it, or null when it had none. */
  end: (event: ReactPointerEvent) => Drag | null;
  /** Whether the press just ended moved a panel's way without the drag key (so it was no click). */
  movedWithoutKey: () => boolean;
  /** Whether this press on the panel at `place` follows another one on it within a double press. */
  pressedAgain: (place: number) => boolean;
  /** The rectangle of the panel (or the bar, -1) while it is moved, else null. */
  movedRect: (kind: Drag["kind"], place: number) => Rect | null;
}

/** Drags over a table of this size, with the user's drag key; `plainDrag` hears a panel moved without it. */
export function usePanelDrag(table: Size, dragKey: DragKey, plainDrag?: (place: number) => void): PanelDrag {
  const [drag, setDrag] = useState<Drag | null>(null);
  // The drag as the pointer's events see it, between renders.
  const dragRef = useRef<Drag | null>(null);
  // A press on a panel without the drag key, until it moves far enough or ends.
  const plainPress = useRef<{ place: number; x: number; y: number; pointer: number } | null>(null);
  const plainMoved = useRef(false);
  const lastPress = useRef<{ place: number; at: number } | null>(null);

  const change = (next: Drag | null) => {
    dragRef.current = next;
    setDrag(next);
  };

  const start: PanelDrag["start"] = (event, kind, place, origin) => {
    const withKey = dragKey !== "none" && keyHeld(dragKey, event);
    const left = event.button === 0 && (kind === "bar" || keyHeld(dragKey, event));
    const right = kind === "panel" && event.button === 2 && event.ctrlKey && (dragKey === "control" || dragKey === "none");
    plainPress.current = null;
    plainMoved.current = false;
    if (!left && !right) {
      if (kind === "panel" && event.button === 0) plainPress.current = { place, x: event.clientX, y: event.clientY, pointer: event.pointerId };
      return false;
    }
    // The browser's own answer to a press and move is to select text or start
    // a drag-and-drop of what is under the pointer, which takes the mouse from
    // the page for the rest of the drag.
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    change({ kind, place, startX: event.clientX, startY: event.clientY, origin, moved: false, at: origin, pointer: event.pointerId, withKey: withKey || right });
    return true;
  };

  const move: PanelDrag["move"] = (event) => {
    const plain = plainPress.current;
    if (plain && plain.pointer === event.pointerId && Math.hypot(event.clientX - plain.x, event.clientY - plain.y) >= DRAG_TRAVEL) {
      plainPress.current = null;
      plainMoved.current = true;
      plainDrag?.(plain.place);
    }
    const current = dragRef.current;
    if (!current || current.pointer !== event.pointerId) return;
    const dx = event.clientX - current.startX;
    const dy = event.clientY - current.startY;
    if (!current.moved && Math.hypot(dx, dy) < DRAG_TRAVEL) return;
    if (!current.moved) send("overlay_dragging", { dragging: true }, "Could not say that a panel is dragged");
    const o = current.origin;
    const at = {
      ...o,
      left: Math.min(Math.max(0, table.width - o.width), Math.max(0, o.left + dx)),
      top: Math.min(Math.max(0, table.height - o.height), Math.max(0, o.top + dy)),
    };
    change({ ...current, moved: true, at });
  };

  const end: PanelDrag["end"] = (event) => {
    plainPress.current = null;
    const current = dragRef.current;
    if (!current || current.pointer !== event.pointerId) return null;
    change(null);
    if (current.moved) send("overlay_dragging", { dragging: false }, "Could not say that a panel is dragged");
    return current;
  };

  const pressedAgain = (place: number) => {
    const now = Date.now();
    const again = lastPress.current !== null && lastPress.current.place === place && now - lastPress.current.at < DOUBLE_PRESS_MS;
    lastPress.current = { place, at: now };
    return again;
  };

  const movedRect = (kind: Drag["kind"], place: number) => (drag?.kind === kind && drag.place === place && drag.moved ? drag.at : null);

  const movedWithoutKey = () => plainMoved.current;

  return { drag, start, move, end, movedWithoutKey, pressedAgain, movedRect };
}
