// Where the overlay page takes the mouse, in window pixels: its panels (or an
// "Around the seat" panel's windows), the bar and whatever is open. The back
// end lets the mouse through to the table everywhere else. The areas are sent
// whenever they change, before the frame is painted, so that the overlay is
// shown while it paints.
import { useLayoutEffect, useRef, type RefObject } from "react";
import type { Rect } from "../../hud/geometry";
import { roundRect, sameRects } from "./overlayRects";
import { send } from "./sendOverlay";

/**
 * Sends the areas after a render in which `ready` holds (everything measured,
 * nothing dragged): `panelAreas()` and the boxes of `elements`; `sent` hears
 * each sending.
 */
export function useMouseAreas(ready: boolean, panelAreas: () => Rect[], elements: readonly RefObject<HTMLElement | null>[], sent: () => void): void {
  const lastSent = useRef<Rect[] | null>(null);
  useLayoutEffect(() => {
    if (!ready) return;
    const rects = panelAreas().map(roundRect);
    for (const { current: element } of elements) {
      if (!element) continue;
      const box = element.getBoundingClientRect();
      rects.push(roundRect({ left: box.left, top: box.top, width: box.width, height: box.height }));
    }
    if (lastSent.current && sameRects(lastSent.current, rects)) return;
    lastSent.current = rects;
    send("overlay_panels", { panels: rects }, "Could not say where the panels are");
    sent();
  });
}
