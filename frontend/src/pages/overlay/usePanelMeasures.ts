// The drawn sizes of the panels and the bar, and the parts of "Around the
// seat" panels, measured after every render, so that a change of format, font,
// statistics or width is seen at once.
import { useLayoutEffect, useState, type RefObject } from "react";
import { BAR_SIZE, type Size } from "../../hud/geometry";
import { partsOf, type PanelParts } from "./panelParts";

export interface PanelMeasures {
  /** Each drawn panel's size by place, in its own (unscaled) pixels. */
  measured: Record<number, Size>;
  /** Each "Around the seat" panel's parts by place. */
  parts: Record<number, PanelParts>;
  barSize: Size;
}

/** The sizes of the panels, drawn in `panelElements` by screen place, and of the bar. */
export function usePanelMeasures(
  panels: readonly { place: number }[],
  seatFormat: boolean,
  panelElements: RefObject<Map<number, HTMLDivElement>>,
  barElement: RefObject<HTMLDivElement | null>,
): PanelMeasures {
  const [measured, setMeasured] = useState<Record<number, Size>>({});
  const [parts, setParts] = useState<Record<number, PanelParts>>({});
  const [barSize, setBarSize] = useState<Size>(BAR_SIZE);

  useLayoutEffect(() => {
    const next: Record<number, Size> = {};
    const nextParts: Record<number, PanelParts> = {};
    let changed = false;
    for (const { place } of panels) {
      const element = panelElements.current.get(place);
      if (!element) continue;
      const size = { width: element.offsetWidth, height: element.offsetHeight };
      next[place] = size;
      const before = measured[place];
      if (!before || before.width !== size.width || before.height !== size.height) changed = true;
      if (seatFormat) nextParts[place] = partsOf(element);
    }
    if (Object.keys(next).length !== Object.keys(measured).length) changed = true;
    if (changed) setMeasured(next);
    if (JSON.stringify(nextParts) !== JSON.stringify(parts)) setParts(nextParts);
    if (barElement.current) {
      const size = { width: barElement.current.offsetWidth, height: barElement.current.offsetHeight };
      if (size.width > 0 && (size.width !== barSize.width || size.height !== barSize.height)) setBarSize(size);
    }
  });

  return { measured, parts, barSize };
}
