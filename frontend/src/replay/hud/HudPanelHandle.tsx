// One seat's HUD panel on the replay table, which the user may move (with the
// drag key held, or freely for "none") within the table, put back with a
// double press of the reset key, and click to open the player's details (on
// the notes when the click fell on the panel's note part).
import { useRef, useState, type ReactNode, type PointerEvent as ReactPointerEvent } from "react";
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { dragKeyName, keyHeld, resetKey, startsDrag, useKeyHeld } from "../../hud/dragKeys";
import type { DragKey } from "../../hud/look";
import type { Offset } from "./hudOffsets";

const MOVE_FROM = 3;
const DOUBLE_PRESS_MS = 400;

export interface HudPanelHandleProps {
  /** The panel, given how to open the details at the note (for the panel's note mark). */
  children: (openNotes: () => void) => ReactNode;
  offset: Offset | null;
  /** A new shift, or null to put the panel back. */
  onMove?: (shift: Offset | null) => void;
  /** Opens the details; `notes` when it was the panel's note mark that was clicked. */
  onOpen?: (notes: boolean, element: HTMLElement) => void;
  scale: number;
  player: string;
  dragKey: DragKey;
}

/** The panel's title: what a click and a drag do. */
export function panelTitle(player: string, dragKey: DragKey, canOpen: boolean, canMove: boolean): string {
  const parts: string[] = [];
  if (canOpen) parts.push(t("Click for {{player}}'s details", { player }));
  if (canMove) {
    const reset = dragKeyName(resetKey(dragKey));
    parts.push(
      dragKey === "none"
        ? t("Drag to move {{player}}'s HUD; {{reset}} double-click puts it back", { player, reset })
        : t("Hold {{key}} and drag to move {{player}}'s HUD; {{reset}} double-click puts it back", { player, key: dragKeyName(dragKey), reset }),
    );
  }
  return parts.join(". ");
}

export function HudPanelHandle({ children, offset, onMove, onOpen, scale, player, dragKey }: HudPanelHandleProps) {
  const box = useRef<HTMLDivElement>(null);
  const drag = useRef<{ x: number; y: number; room: { left: number; right: number; up: number; down: number }; moved: boolean } | null>(null);
  const lastReset = useRef(0);
  const skipClick = useRef(false);
  const [live, setLive] = useState<Offset | null>(null);
  const [dragging, setDragging] = useState(false);
  const held = useKeyHeld(dragKey);
  const shown = live ?? offset ?? { left: 0, top: 0 };

  const press = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (onMove === undefined || !startsDrag(dragKey, event)) return;
    if (keyHeld(resetKey(dragKey), event) && offset !== null && event.timeStamp - lastReset.current < DOUBLE_PRESS_MS) {
      lastReset.current = 0;
      skipClick.current = true;
      onMove(null);
      return;
    }
    if (keyHeld(resetKey(dragKey), event)) lastReset.current = event.timeStamp;
    // The panel never leaves the replay table's box.
    const panel = box.current?.getBoundingClientRect();
    const table = box.current?.closest("[data-replay-table]")?.getBoundingClientRect();
    if (panel === undefined || table === undefined) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = {
      x: event.clientX,
      y: event.clientY,
      room: { left: panel.left - table.left, right: table.right - panel.right, up: panel.top - table.top, down: table.bottom - panel.bottom },
      moved: false,
    };
    setDragging(true);
  };

  const move = (event: ReactPointerEvent<HTMLDivElement>) => {
    const state = drag.current;
    if (state === null) return;
    const dx = Math.max(-state.room.left, Math.min(state.room.right, event.clientX - state.x));
    const dy = Math.max(-state.room.up, Math.min(state.room.down, event.clientY - state.y));
    if (Math.hypot(dx, dy) >= MOVE_FROM) state.moved = true;
    const base = offset ?? { left: 0, top: 0 };
    setLive({ left: base.left + dx / scale, top: base.top + dy / scale });
  };

  const release = (cancelled: boolean) => {
    const state = drag.current;
    drag.current = null;
    setDragging(false);
    if (state !== null && state.moved && !cancelled && live !== null) {
      skipClick.current = true;
      onMove?.(live);
    }
    setLive(null);
  };

  const title = panelTitle(player, dragKey, onOpen !== undefined, onMove !== undefined);
  return (
    <div
      ref={box}
      title={title}
      className={cx(
        "relative touch-none select-none",
        dragging ? "cursor-grabbing" : onMove !== undefined && held ? "cursor-grab" : onOpen !== undefined ? "cursor-pointer" : undefined,
      )}
      style={{ transform: `translate(${shown.left * scale}px, ${shown.top * scale}px)` }}
      onPointerDown={press}
      onPointerMove={move}
      onPointerUp={() => release(false)}
      onPointerCancel={() => release(true)}
      onContextMenu={(event) => {
        if (event.ctrlKey) event.preventDefault();
      }}
      onClick={(event) => {
        if (skipClick.current) {
          skipClick.current = false;
          return;
        }
        if (onOpen === undefined || keyHeld(resetKey(dragKey), event) || box.current === null) return;
        onOpen(false, box.current);
      }}
      data-hud-panel={player}
    >
      {children(() => {
        if (onOpen !== undefined && box.current !== null) onOpen(true, box.current);
      })}
    </div>
  );
}
