// Where an "Around the seat" panel's hole and windows are inside it, read off
// the drawn panel: the page anchors the hole over its seat's name plate and
// takes the mouse over the windows alone.
import type { Rect } from "../../hud/geometry";

/** The hole's centre and height and the windows' boxes, in the panel's own pixels. */
export interface PanelParts {
  gap: { x: number; y: number } | null;
  gapHeight: number;
  windows: Rect[];
}

/** The parts of a drawn panel. */
export function partsOf(panel: HTMLElement): PanelParts {
  const hole = panel.querySelector<HTMLElement>("[data-seat-gap]");
  const gapRect = hole ? offsetIn(hole, panel) : null;
  return {
    gap: gapRect ? { x: gapRect.left + gapRect.width / 2, y: gapRect.top + gapRect.height / 2 } : null,
    gapHeight: gapRect?.height ?? 0,
    windows: Array.from(panel.querySelectorAll<HTMLElement>("[data-seat-window]")).map((window) => offsetIn(window, panel)),
  };
}

function offsetIn(element: HTMLElement, panel: HTMLElement): Rect {
  let left = 0;
  let top = 0;
  for (let at: HTMLElement | null = element; at && at !== panel; at = at.offsetParent as HTMLElement | null) {
    left += at.offsetLeft;
    top += at.offsetTop;
  }
  return { left, top, width: element.offsetWidth, height: element.offsetHeight };
}
