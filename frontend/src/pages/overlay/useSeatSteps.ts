// "Around the seat" panels on a table: their windows start wide and step
// narrower, one step per render, while they collide with each other or the
// table's controls; a seat whose windows would reach the controls below it
// gets them beside its hole. A new table shape or format starts wide again.
import { useEffect, useMemo, useState } from "react";
import type { SeatLayout, SeatStep } from "../../hud/HudPanel";
import {
  controlsIn,
  freePanelRect,
  mirroredAt,
  nextSeatStep,
  plateSize,
  reachesControlsBelow,
  seatWindowsCollide,
  windowRects,
  type Fraction,
  type Rect,
} from "../../hud/geometry";
import { DEFAULT_PANEL_SIZES } from "../../hud/look";
import type { PanelsOnTable } from "./usePanelPlaces";

/**
 * The seat layout of the panel at a screen place, for panels at `places`;
 * while a panel is `dragging`, the steps wait until it is let go.
 */
export function useSeatSteps(
  { seatFormat, state, panels, measured, parts, plates, format, tableLook, table, scale }: PanelsOnTable,
  places: Map<number, Fraction>,
  dragging: boolean,
): (place: number) => SeatLayout {
  const [seatStep, setSeatStep] = useState<SeatStep>("wide");
  const [beside, setBeside] = useState<ReadonlySet<number>>(new Set());
  const seatKey = `${format} ${state?.tableSize} ${tableLook} ${Math.round(table.width)}x${Math.round(table.height)} ${scale}`;
  const [shownSeatKey, setShownSeatKey] = useState(seatKey);
  if (seatKey !== shownSeatKey) {
    setShownSeatKey(seatKey);
    setSeatStep("wide");
    setBeside(new Set());
  }

  // The hole of a panel is the size of a name plate at this table, in the panel's own pixels.
  const gap = useMemo(() => {
    const plate = plateSize(table);
    return { width: Math.round(plate.width / scale), height: Math.round(plate.height / scale) };
  }, [table, scale]);

  useEffect(() => {
    if (!seatFormat || !state || dragging || !panels.every((panel) => parts[panel.place] !== undefined)) return;
    const freeRect = (place: number) => freePanelRect(places.get(place) ?? { x: 0.5, y: 0.5 }, measured[place] ?? DEFAULT_PANEL_SIZES[format], table, scale);
    const seatWindows = (place: number): Rect[] => {
      const own = parts[place];
      return own ? windowRects(freeRect(place), own.windows, scale) : [];
    };
    const controls = controlsIn(state.tableSize, tableLook, table);
    const below = new Set(beside);
    for (const panel of panels) {
      const own = parts[panel.place];
      if (below.has(panel.place) || !own?.gap) continue;
      const gapBottom = freeRect(panel.place).top + (own.gap.y + own.gapHeight / 2) * scale;
      if (seatWindows(panel.place).some((window) => reachesControlsBelow(window, gapBottom, table, controls))) below.add(panel.place);
    }
    if (below.size !== beside.size) return void setBeside(below);
    const next = nextSeatStep(seatStep, seatWindowsCollide(panels.map((panel) => seatWindows(panel.place)), table, controls));
    if (next !== seatStep) setSeatStep(next);
  });

  return (place) => ({
    gap,
    mirrored: plates[place] !== undefined && mirroredAt(plates[place]),
    step: seatStep,
    beside: beside.has(place),
  });
}
