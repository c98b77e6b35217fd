// Where each panel sits on the table, as a fraction of it: the place stored for
// its seat (by the back end, or kept in the page), else its standard place for
// the panels' drawn size ("Around the seat" panels with their hole over their
// seat's name plate), with overlaps resolved.
import { useMemo } from "react";
import { anchorToGap, isFraction, panelPlaces, panelRect, resolveOverlaps, type Fraction, type Rect, type Size, type TableLook } from "../../hud/geometry";
import { DEFAULT_PANEL_SIZES, type PanelFormat } from "../../hud/look";
import type { OverlayState, SeatPanel } from "./overlayLogic";
import type { OverlayUi } from "./overlayReducer";
import type { PanelParts } from "./panelParts";

/** The panels drawn on a table, as measured, and the table they are drawn on. */
export interface PanelsOnTable {
  state: OverlayState | null;
  panels: readonly SeatPanel[];
  /** Each drawn panel's size by screen place. */
  measured: Record<number, Size>;
  parts: Record<number, PanelParts>;
  /** The name plates' centres by screen place. */
  plates: readonly Fraction[];
  format: PanelFormat;
  /** Whether the panels are "Around the seat" ones. */
  seatFormat: boolean;
  tableLook: TableLook;
  table: Rect;
  scale: number;
}

/** Each panel's place by screen place, with the places the page keeps itself (`ui`). */
export function usePanelPlaces(
  { state, panels, measured, parts, plates, format, seatFormat, tableLook, table, scale }: PanelsOnTable,
  ui: Pick<OverlayUi, "tableOnly" | "dropped" | "putBack">,
): Map<number, Fraction> {
  const sizes = Object.values(measured);
  const reference: Size =
    sizes.length > 0
      ? { width: Math.ceil(Math.max(...sizes.map((s) => s.width)) / 10) * 10, height: Math.ceil(Math.max(...sizes.map((s) => s.height)) / 10) * 10 }
      : DEFAULT_PANEL_SIZES[format];

  const { tableOnly, dropped, putBack } = ui;
  const stored = useMemo(() => {
    const all: Record<string, Fraction> = { ...(state?.positions ?? {}), ...tableOnly, ...dropped };
    for (const key of putBack) delete all[key];
    return all;
  }, [state?.positions, tableOnly, dropped, putBack]);

  return useMemo(() => {
    if (!state) return new Map<number, Fraction>();
    const size = state.tableSize;
    const sizeOf = (place: number) => measured[place] ?? DEFAULT_PANEL_SIZES[format];
    let standard = panelPlaces(size, reference, {}, tableLook);
    if (seatFormat) {
      // Each panel's hole goes over its own seat's plate.
      standard = standard.map((place, seat) => {
        const hole = parts[seat]?.gap;
        return hole && plates[seat] ? anchorToGap(plates[seat], sizeOf(seat), hole, table, scale) : place;
      });
    }
    const chosen = standard.map((place, seat) => {
      const own = stored[String(seat)];
      return isFraction(own) ? own : place;
    });
    return resolveOverlaps(
      panels.map((panel) => ({
        seat: panel.place,
        place: chosen[panel.place],
        stored: stored[String(panel.place)] !== undefined,
        standard: standard[panel.place],
        plate: plates[panel.place] ?? standard[panel.place],
      })),
      (panel) => panelRect(panel.place, sizeOf(panel.seat), table, scale),
      table,
    );
    // The reference size is compared by value: a new object of the same size places nothing anew.
  }, [state, reference.width, reference.height, stored, tableLook, panels, measured, format, table, scale, seatFormat, parts, plates]);
}
