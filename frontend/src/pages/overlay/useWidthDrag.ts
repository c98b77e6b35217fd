// Dragging a panel's right edge to make the HUD wider or narrower. The width
// follows the pointer (twice its travel, as the panel grows on both sides of its
// middle), snaps to the measured width stops when let go, and is sent in em;
// the width sent is drawn until the state carries it. The edge asks the back
// end for the resize cursor, which is put back when the page goes.
import { useEffect, useState, type PointerEvent as ReactPointerEvent } from "react";
import type { PanelFormat } from "../../hud/look";
import { snapWidth, stopEm, type WidthStop } from "../../hud/widths";
import { send } from "./sendOverlay";

const MIN_WIDTH_PX = 2 * 16;
const MAX_WIDTH_PX = 120 * 16;

export interface WidthDrag {
  dragging: boolean;
  /** The width to draw in em while dragged or sent; null when the look's own width holds. */
  shownEm: number | null;
  /** A press on the edge of a panel `start` pixels wide. */
  down: (event: ReactPointerEvent<HTMLElement>, start: number) => void;
  move: (event: ReactPointerEvent) => void;
  up: (event: ReactPointerEvent) => void;
}

/** The width drag of the format drawn, against the stored widths, the measured stops and the panels' scale. */
export function useWidthDrag(format: PanelFormat, storedWidths: Partial<Record<PanelFormat, number>> | undefined, stops: readonly WidthStop[], scale: number): WidthDrag {
  const [widthDrag, setWidthDrag] = useState<{ startX: number; start: number; now: number; pointer: number } | null>(null);
  const [heldWidth, setHeldWidth] = useState<{ format: PanelFormat; width: number } | null>(null);

  // Leaving the edge cursor behind when the page goes.
  useEffect(() => () => send("overlay_cursor", { resize: false }, "Could not change the cursor"), []);

  useEffect(() => {
    if (heldWidth && storedWidths?.[heldWidth.format] === heldWidth.width) setHeldWidth(null);
  }, [storedWidths, heldWidth]);

  const shownEm = widthDrag ? widthDrag.now / 16 : heldWidth && heldWidth.format === format ? heldWidth.width : null;

  return {
    dragging: widthDrag !== null,
    shownEm,
    down: (event, start) => {
      event.stopPropagation();
      if (event.button !== 0) return;
      event.currentTarget.setPointerCapture?.(event.pointerId);
      setWidthDrag({ startX: event.clientX, start, now: start, pointer: event.pointerId });
      send("overlay_dragging", { dragging: true }, "Could not say that a panel is dragged");
    },
    move: (event) => {
      if (!widthDrag || widthDrag.pointer !== event.pointerId) return;
      event.stopPropagation();
      const now = Math.min(MAX_WIDTH_PX, Math.max(MIN_WIDTH_PX, widthDrag.start + (2 * (event.clientX - widthDrag.startX)) / scale));
      setWidthDrag({ ...widthDrag, now });
    },
    up: (event) => {
      if (!widthDrag || widthDrag.pointer !== event.pointerId) return;
      event.stopPropagation();
      send("overlay_dragging", { dragging: false }, "Could not say that a panel is dragged");
      send("overlay_cursor", { resize: false }, "Could not change the cursor");
      const snapped = snapWidth(stops, widthDrag.now / 16);
      if (snapped && Math.abs(snapped.width - widthDrag.start) > 0.5) {
        const width = stopEm(snapped);
        setHeldWidth({ format, width });
        send("overlay_hud_width", { format, width }, "Could not keep the HUD's width");
      }
      setWidthDrag(null);
    },
  };
}
