// The shaping of a results curve for drawing: its scales, the points each line
// keeps at the width it is drawn, the month markers along the hands axis, the
// end labels and the table of months. Pure functions, so a chart of a million
// points is shaped in a few linear passes before anything is drawn.
import { niceTicks } from "../../frame/format";
import { dateFormatter, dayOf, startOfDay } from "../../frame/time/dates";
import { zoneInForce } from "../../frame/time/zone";
import type { ResultPoint as WireResultPoint } from "../../frame/generated/commands";

/** One point of the curve as the back end sends it. */
export type ResultPoint = WireResultPoint;

export type ChartLine = "net" | "ev" | "showdown" | "nonShowdown";

export const CHART_LINES: readonly ChartLine[] = ["net", "ev", "showdown", "nonShowdown"];

export const CHART_HEIGHT = 320;
export const MARGIN = { top: 16, bottom: 40, left: 52 } as const;
const RIGHT_MARGIN_LEAST = 92;
const END_LABEL_GAP = 16;
const MARKER_ROOM = 64;
const MARKER_LEAST_GAP = 52;
const MONTH_STEPS = [1, 2, 3, 6, 12];

/** The right margin: 92 px, or enough for the longest end label. */
export function rightMargin(endLabels: readonly string[]): number {
  const longest = endLabels.reduce((most, label) => Math.max(most, label.length), 0);
  return Math.max(RIGHT_MARGIN_LEAST, Math.ceil(10 + 6.8 * longest + 4));
}

/** The ticks of the value axis: from the lowest value or 0 to the highest or 1, whichever reaches further. */
export function valueTicks(points: readonly ResultPoint[], lines: readonly ChartLine[]): number[] {
  let low = 0;
  let high = 1;
  for (const line of lines) {
    for (const point of points) {
      const value = point[line];
      if (value < low) low = value;
      if (value > high) high = value;
    }
  }
  return niceTicks(low, high, 5);
}

/** Whole-number ticks of the hands axis, at most six, at steps of 1, 2 or 5 times a power of ten. */
export function handTicks(first: number, last: number): number[] {
  if (last <= first) return [first];
  for (let count = 5; count >= 1; count--) {
    const ticks = niceTicks(first, last, count).filter((tick) => tick >= first && tick <= last && Number.isInteger(tick));
    if (ticks.length <= 6 && ticks.length > 0) return ticks;
  }
  return [first, last];
}

/** A linear map from a domain to a pixel range. */
export function linearScale(domainLow: number, domainHigh: number, rangeLow: number, rangeHigh: number) {
  const span = domainHigh - domainLow;
  const factor = span === 0 ? 0 : (rangeHigh - rangeLow) / span;
  return (value: number) => rangeLow + (value - domainLow) * factor;
}

/**
 * The indexes of the points a line keeps when drawn `columns` pixel columns
 * wide: in each column the first, the lowest, the highest and the last point,
 * in their order along the curve. Drawn through these, the line covers exactly
 * the pixels the full curve covers, whatever the number of points.
 */
export function keptIndexes(
  hands: ArrayLike<number>,
  values: ArrayLike<number>,
  columns: number,
): number[] {
  const count = hands.length;
  if (count <= 2) return Array.from({ length: count }, (_, index) => index);
  const first = hands[0];
  const span = hands[count - 1] - first;
  const width = Math.max(1, Math.floor(columns));
  if (span <= 0 || count <= width * 4) return Array.from({ length: count }, (_, index) => index);
  const kept: number[] = [];
  let column = -1;
  let start = 0;
  let low = 0;
  let high = 0;
  const flush = (end: number) => {
    const four = [start, low, high, end].sort((a, b) => a - b);
    for (const index of four) if (kept[kept.length - 1] !== index) kept.push(index);
  };
  for (let index = 0; index < count; index++) {
    const at = Math.min(width - 1, Math.floor(((hands[index] - first) / span) * width));
    if (at !== column) {
      if (column >= 0) flush(index - 1);
      column = at;
      start = index;
      low = index;
      high = index;
      continue;
    }
    if (values[index] < values[low]) low = index;
    if (values[index] > values[high]) high = index;
  }
  flush(count - 1);
  return kept;
}

/** The SVG path of one line through the kept points. */
export function linePath(
  points: readonly ResultPoint[],
  line: ChartLine,
  x: (hands: number) => number,
  y: (value: number) => number,
  columns: number,
): string {
  const hands = points.map((point) => point.hands);
  const values = points.map((point) => point[line]);
  const kept = keptIndexes(hands, values, columns);
  let path = "";
  for (let n = 0; n < kept.length; n++) {
    const index = kept[n];
    path += `${n === 0 ? "M" : "L"}${x(hands[index]).toFixed(1)},${y(values[index]).toFixed(1)}`;
  }
  return path;
}

/** A month in the user's zone: its key ("2025-03"), year, month and the first instant of the next one as an ISO text. */
interface MonthSpan {
  key: string;
  year: number;
  month: number;
  start: number;
  nextIso: string;
}

function monthSpanOf(moment: number, zone: string): MonthSpan {
  const day = dayOf(moment, zone);
  const year = Number(day.slice(0, 4));
  const month = Number(day.slice(5, 7));
  const nextYear = month === 12 ? year + 1 : year;
  const nextMonth = month === 12 ? 1 : month + 1;
  const next = startOfDay(`${String(nextYear).padStart(4, "0")}-${String(nextMonth).padStart(2, "0")}-01`, zone);
  const start = startOfDay(`${day.slice(0, 7)}-01`, zone);
  return { key: day.slice(0, 7), year, month, start, nextIso: new Date(next).toISOString() };
}

interface MonthStart {
  /** The index of the month's first point. */
  index: number;
  year: number;
  month: number;
  /** A moment inside the month, for writing its name. */
  moment: number;
}

/**
 * The months in which points fall, each with its first point, in curve order.
 * A point's time is compared as text with the next month's first instant, so
 * only a month's first point is read as a date.
 */
function monthStarts(points: readonly ResultPoint[], zone: string = zoneInForce()): MonthStart[] {
  const starts: MonthStart[] = [];
  let current: MonthSpan | null = null;
  let currentIso = "";
  for (let index = 0; index < points.length; index++) {
    const at = points[index].at;
    if (at === null || at === undefined) continue;
    if (current !== null && at >= currentIso && at < current.nextIso) continue;
    const moment = Date.parse(at);
    if (Number.isNaN(moment)) continue;
    const span = monthSpanOf(moment, zone);
    if (current !== null && span.key === current.key) continue;
    current = span;
    currentIso = new Date(span.start).toISOString();
    starts.push({ index, year: span.year, month: span.month, moment });
  }
  return starts;
}

export interface MonthMarker {
  index: number;
  x: number;
  label: string;
  /** The first month's marker stands at the left edge and draws no line. */
  edge: boolean;
}

function monthName(moment: number, zone: string): string {
  return dateFormatter({ month: "short" }, zone).format(moment);
}

function markersEvery(
  starts: readonly MonthStart[],
  every: number,
  xOf: (start: MonthStart, first: boolean) => number,
): { start: MonthStart; x: number; first: boolean }[] {
  const chosen: { start: MonthStart; x: number; first: boolean }[] = [];
  starts.forEach((start, order) => {
    if ((start.month - 1) % every !== 0) return;
    const first = order === 0;
    chosen.push({ start, x: xOf(start, first), first });
  });
  return chosen;
}

/**
 * The month markers: every n-th month counted from January, n the least of 1,
 * 2, 3, 6 and 12 that leaves 64 px between markers, then markers closer than
 * 52 px to the one kept before dropped. A marker stands at the point before its
 * month's first point; the first month's stands at the left edge. A label shows
 * the year when it differs from the marker's before (the first always does).
 */
export function monthMarkers(
  points: readonly ResultPoint[],
  x: (hands: number) => number,
  left: number,
  zone: string = zoneInForce(),
): MonthMarker[] {
  const starts = monthStarts(points, zone);
  if (starts.length === 0) return [];
  const xOf = (start: MonthStart, first: boolean) => (first ? left : x(points[Math.max(0, start.index - 1)].hands));
  let every = MONTH_STEPS[MONTH_STEPS.length - 1];
  for (const step of MONTH_STEPS) {
    const chosen = markersEvery(starts, step, xOf);
    const apart = chosen.every((marker, order) => order === 0 || marker.x - chosen[order - 1].x >= MARKER_ROOM);
    if (apart) {
      every = step;
      break;
    }
  }
  const kept: MonthMarker[] = [];
  let lastYear: number | null = null;
  for (const marker of markersEvery(starts, every, xOf)) {
    const previous = kept[kept.length - 1];
    if (previous !== undefined && marker.x - previous.x < MARKER_LEAST_GAP) continue;
    const name = monthName(marker.start.moment, zone);
    const label = marker.start.year === lastYear ? name : `${name} ${marker.start.year}`;
    lastYear = marker.start.year;
    kept.push({ index: marker.start.index, x: marker.x, label, edge: marker.first });
  }
  return kept;
}

export interface EndLabel {
  line: ChartLine;
  y: number;
}

/** The end labels' heights: at the last values, pushed down to stay 16 px apart. */
export function endLabelPlaces(ends: readonly { line: ChartLine; y: number }[]): EndLabel[] {
  const sorted = [...ends].sort((a, b) => a.y - b.y);
  const placed: EndLabel[] = [];
  for (const end of sorted) {
    const previous = placed[placed.length - 1];
    const y = previous === undefined ? end.y : Math.max(end.y, previous.y + END_LABEL_GAP);
    placed.push({ line: end.line, y });
  }
  return placed;
}

/** The index of the point nearest in hands (points in ascending hands). */
export function nearestPoint(points: readonly ResultPoint[], hands: number): number {
  let low = 0;
  let high = points.length - 1;
  if (high < 0) return -1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (points[middle].hands < hands) low = middle + 1;
    else high = middle;
  }
  if (low > 0 && hands - points[low - 1].hands <= points[low].hands - hands) return low - 1;
  return low;
}

export interface TableRow {
  /** The month's label, or null for the row of the last hand. */
  label: string | null;
  point: ResultPoint;
}

/** The table view: one row per month with its first point (every month, none thinned), then the last point. */
export function tableRows(points: readonly ResultPoint[], zone: string = zoneInForce()): TableRow[] {
  const rows: TableRow[] = [];
  let lastYear: number | null = null;
  for (const start of monthStarts(points, zone)) {
    const name = monthName(start.moment, zone);
    rows.push({ label: start.year === lastYear ? name : `${name} ${start.year}`, point: points[start.index] });
    lastYear = start.year;
  }
  const last = points[points.length - 1];
  if (last !== undefined) rows.push({ label: null, point: last });
  return rows;
}
