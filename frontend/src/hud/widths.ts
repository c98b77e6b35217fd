// The widths an adjustable panel format can take. A panel of the sample
// player is laid out off-screen in every arrangement its format allows (so
// many statistics a row), and the widths at which the arrangement changes
// become the stops that a stored width, a dragged edge or the width handle
// snap to. Pure rules here; `WidthRuler.tsx` does the measuring.
import { ADJUSTABLE_FORMATS, type PanelFormat } from "./look";

/** One arrangement of a panel: so many items a row, so many rows. */
export interface Arrangement {
  perRow: number;
  rows: number;
}

/** A width (pixels at scale 1) at which a panel takes an arrangement. */
export interface WidthStop extends Arrangement {
  width: number;
}

const ONE_LINE_GRIDS: readonly PanelFormat[] = ["columns", "cells", "chips"];
const HALF_PIXEL = 0.5;

export const isAdjustable = (format: PanelFormat): boolean => ADJUSTABLE_FORMATS.includes(format);

/**
 * The arrangements worth measuring for a format showing `count` statistics:
 * extended and tiles every column count from 2 to min(count, 14) that gives a
 * new row count; compact every row count up to half the statistics; columns,
 * cells and chips every row count of the grid of the name cell and the
 * statistic cells.
 */
export function arrangementsOf(format: PanelFormat, count: number): Arrangement[] {
  if (!isAdjustable(format)) return [];
  const list: Arrangement[] = [];
  const add = (perRow: number, items: number) => {
    const rows = Math.ceil(items / perRow);
    if (!list.some((entry) => entry.rows === rows)) list.push({ perRow, rows });
  };
  if (ONE_LINE_GRIDS.includes(format)) {
    const items = count + (format === "cells" ? 2 : 1);
    for (let rows = 1; rows <= items; rows++) add(Math.ceil(items / rows), items);
  } else if (format === "compact") {
    if (count === 0) return [{ perRow: 1, rows: 0 }];
    for (let rows = 1; rows <= Math.ceil(count / 2); rows++) add(Math.ceil(count / rows), count);
  } else {
    if (count < 2) return [{ perRow: Math.max(1, count), rows: count === 0 ? 0 : 1 }];
    for (let columns = 2; columns <= Math.min(count, 14); columns++) add(columns, count);
  }
  return list;
}

/**
 * The stops from measured arrangements: narrowest first; an arrangement that
 * is not narrower than one with fewer rows is left out, and a stop is kept only
 * where the next one is wider by more than half a pixel.
 */
export function stopsFrom(measured: readonly WidthStop[]): WidthStop[] {
  const usable = measured.filter((entry) => Number.isFinite(entry.width) && entry.width > 0);
  const sorted = [...usable].sort((a, b) => a.width - b.width || a.rows - b.rows);
  const fewest: WidthStop[] = [];
  for (const stop of sorted) {
    // A wider arrangement must save a row over every narrower one.
    if (fewest.length > 0 && stop.rows >= fewest[fewest.length - 1].rows) continue;
    fewest.push(stop);
  }
  return fewest.filter((stop, index) => index === fewest.length - 1 || fewest[index + 1].width > stop.width + HALF_PIXEL);
}

/** A stored width (em) clamped between the stops and snapped to the widest stop not wider than it. */
export function snapWidth(stops: readonly WidthStop[], em: number): WidthStop | null {
  if (stops.length === 0) return null;
  const pixels = Math.min(stops[stops.length - 1].width, Math.max(stops[0].width, em * 16));
  let chosen = stops[0];
  for (const stop of stops) if (stop.width <= pixels + HALF_PIXEL) chosen = stop;
  return chosen;
}

/** The width without a stored one: one row for the one-line formats, two rows for compact, three columns for the others. */
export function defaultStop(format: PanelFormat, stops: readonly WidthStop[]): WidthStop | null {
  if (stops.length === 0) return null;
  const widest = (list: readonly WidthStop[]) => list[list.length - 1];
  if (ONE_LINE_GRIDS.includes(format)) return widest(stops.filter((stop) => stop.rows <= 1)) ?? widest(stops);
  if (format === "compact") return stops.find((stop) => stop.rows <= 2) ?? widest(stops);
  return widest(stops.filter((stop) => stop.perRow <= 3)) ?? stops[0];
}

/** The stop a panel is drawn at: the user's width for the format, else the built-in one, else the default. */
export function chosenStop(format: PanelFormat, stops: readonly WidthStop[], stored: number | undefined, builtIn: number | null = null): WidthStop | null {
  const em = stored ?? builtIn;
  return em === null || em === undefined ? defaultStop(format, stops) : snapWidth(stops, em);
}

/** The stop one step narrower (-1) or wider (+1) than the current one, or the current one at an end. */
export function stepStop(stops: readonly WidthStop[], current: WidthStop | null, step: -1 | 1): WidthStop | null {
  if (stops.length === 0) return null;
  const index = current === null ? -1 : stops.findIndex((stop) => Math.abs(stop.width - current.width) <= HALF_PIXEL);
  if (index < 0) return step < 0 ? stops[0] : stops[stops.length - 1];
  return stops[Math.min(stops.length - 1, Math.max(0, index + step))];
}

/** A stop's width as stored: em, to three decimals. */
export function stopEm(stop: WidthStop): number {
  return Math.round((stop.width / 16) * 1000) / 1000;
}

/** The arrangement without a chosen width, known before anything is measured: three columns, two rows or one line. */
function defaultArrangement(format: PanelFormat, count: number): Arrangement | null {
  if (!isAdjustable(format)) return null;
  let perRow: number;
  let items = count;
  if (ONE_LINE_GRIDS.includes(format)) {
    items = count + (format === "cells" ? 2 : 1);
    perRow = items;
  } else if (format === "compact") perRow = Math.max(1, Math.ceil(count / 2));
  else perRow = Math.max(1, Math.min(3, count));
  return { perRow, rows: items === 0 ? 0 : Math.ceil(items / perRow) };
}

/**
 * How an adjustable panel is drawn: at the stop its width (the user's, else a
 * built-in one) snaps to, with that stop's width as its least width; without
 * one, in the default arrangement at its natural width, which needs no
 * measuring first.
 */
export function panelLayout(
  format: PanelFormat,
  count: number,
  stops: readonly WidthStop[],
  em: number | null | undefined,
): (Arrangement & { width?: number }) | null {
  if (!isAdjustable(format)) return null;
  const stop = em === null || em === undefined ? null : snapWidth(stops, em);
  return stop ?? defaultArrangement(format, count);
}

/** The stop a drawn arrangement stands on, if it is one of the stops. */
export function stopOf(stops: readonly WidthStop[], layout: Arrangement | null): WidthStop | null {
  if (!layout) return null;
  return stops.find((stop) => stop.perRow === layout.perRow) ?? null;
}
