// The dashboard's layout as the settings keep it: where each widget sits on
// the 24-column board, which widgets every layout has already been given once,
// and the widgets' own choices. Reading is lenient (what does not read is
// dropped); the board's rules (width limits in columns, upward compaction,
// where a new or introduced widget goes) are pure functions here.
import type { SiteId } from "../../frame/settings";
import { SITE_IDS } from "../../frame/settings";
import { isWidgetId, widgetInfo, type WidgetId } from "./widgetCatalogue";

export const COLUMNS = 24;
export const GAP_PX = 16;
export const ROW_PX = 24;
/** One row step: a row and its gap. */
export const ROW_STEP_PX = ROW_PX + GAP_PX;
const MAX_ROWS = 200;
/** Under this board width the widgets are stacked in one column. */
export const STACK_BELOW_PX = 768;
const INTRODUCED: readonly WidgetId[] = ["betaFeedback"];

export interface Place {
  widget: WidgetId;
  x: number;
  y: number;
  w: number;
  /** Rows, when the user made it taller than its content. */
  h?: number;
}

export interface StatGaugesChoice {
  stats?: string[];
  seats?: number;
}

interface WidgetSettings {
  statGauges?: StatGaugesChoice;
  counted?: Partial<Record<WidgetId, { sites: SiteId[] }>>;
}

export interface Layout {
  places: Place[];
  introduced: WidgetId[];
  widgets: WidgetSettings;
}

const place = (widget: WidgetId, x: number, y: number, w: number): Place => ({ widget, x, y, w });

export function defaultPlaces(): Place[] {
  return [
    place("keyNumbers", 0, 0, 24),
    place("resultsGraph", 0, 1, 16),
    place("calendar", 16, 1, 8),
    place("betaFeedback", 16, 2, 8),
    place("recent", 0, 3, 16),
    place("records", 16, 3, 8),
  ];
}

export function defaultLayout(): Layout {
  return { places: defaultPlaces(), introduced: [...INTRODUCED], widgets: {} };
}

const isInt = (value: unknown): value is number => typeof value === "number" && Number.isInteger(value);

function readPlace(value: unknown): Place | null {
  if (typeof value !== "object" || value === null) return null;
  const { widget, x, y, w, h } = value as Record<string, unknown>;
  if (!isWidgetId(widget) || !isInt(x) || !isInt(y) || !isInt(w)) return null;
  if (x < 0 || x > 23 || y < 0 || w < 1 || w > 24 || x + w > 24) return null;
  if (h !== undefined && h !== null && (!isInt(h) || h < 1 || h > MAX_ROWS)) return null;
  const read: Place = { widget, x, y, w };
  if (isInt(h)) read.h = h;
  return read;
}

interface OldNode {
  kind?: unknown;
  widget?: unknown;
  children?: unknown;
  size?: unknown;
}

/**
 * Turns an older layout of nested rows and columns into places: each row's
 * 24 columns are shared among its children in proportion to their sizes,
 * the columns left by rounding down going to the largest remainders first.
 */
export function placesOfOldLayout(root: unknown): Place[] {
  const rows = Array.isArray((root as OldNode | null)?.children) ? ((root as OldNode).children as unknown[]) : [];
  const places: Place[] = [];
  let y = 0;
  for (const row of rows) {
    const node = row as OldNode;
    const items = node !== null && typeof node === "object" && Array.isArray(node.children) ? (node.children as OldNode[]) : [node];
    const widgets = items.filter((item) => item !== null && typeof item === "object" && isWidgetId(item.widget));
    if (widgets.length === 0) continue;
    const sizes = widgets.map((item) => (typeof item.size === "number" && item.size > 0 ? item.size : 1));
    const total = sizes.reduce((sum, size) => sum + size, 0);
    const exact = sizes.map((size) => (size / total) * COLUMNS);
    const widths = exact.map((share) => Math.floor(share));
    let left = COLUMNS - widths.reduce((sum, w) => sum + w, 0);
    const byRemainder = exact.map((share, index) => ({ index, rest: share - Math.floor(share) })).sort((a, b) => b.rest - a.rest || a.index - b.index);
    for (const { index } of byRemainder) {
      if (left === 0) break;
      widths[index] += 1;
      left -= 1;
    }
    let x = 0;
    widgets.forEach((item, index) => {
      const w = Math.max(1, widths[index]);
      if (x + w <= COLUMNS) places.push({ widget: item.widget as WidgetId, x, y, w });
      x += w;
    });
    y += 1;
  }
  return places;
}

function readWidgetSettings(value: unknown): WidgetSettings {
  const settings: WidgetSettings = {};
  if (typeof value !== "object" || value === null) return settings;
  const { statGauges, counted } = value as Record<string, unknown>;
  if (typeof statGauges === "object" && statGauges !== null) {
    const { stats, seats } = statGauges as Record<string, unknown>;
    const choice: StatGaugesChoice = {};
    if (Array.isArray(stats)) {
      const ids = [...new Set(stats.filter((id): id is string => typeof id === "string"))].slice(0, 24);
      if (ids.length > 0) choice.stats = ids;
    }
    if (isInt(seats) && seats >= 2 && seats <= 10) choice.seats = seats;
    if (choice.stats !== undefined || choice.seats !== undefined) settings.statGauges = choice;
  }
  if (typeof counted === "object" && counted !== null) {
    const kept: WidgetSettings["counted"] = {};
    for (const [id, entry] of Object.entries(counted as Record<string, unknown>)) {
      const sites = (entry as { sites?: unknown } | null)?.sites;
      if (!isWidgetId(id) || !Array.isArray(sites)) continue;
      const picked = SITE_IDS.filter((site) => sites.includes(site));
      if (picked.length > 0) kept[id] = { sites: picked };
    }
    if (Object.keys(kept).length > 0) settings.counted = kept;
  }
  return settings;
}

/** The stored layout, read leniently; introduced widgets it has not seen are placed into it. */
export function readLayout(stored: unknown): Layout {
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return defaultLayout();
  const value = stored as Record<string, unknown>;
  let places: Place[];
  if (Array.isArray(value.places)) {
    places = [];
    const seen = new Set<WidgetId>();
    for (const entry of value.places) {
      const read = readPlace(entry);
      if (read === null || seen.has(read.widget)) continue;
      seen.add(read.widget);
      places.push(read);
    }
  } else if ((value as OldNode).kind === "column" || Array.isArray((value as OldNode).children)) {
    places = placesOfOldLayout(value);
  } else {
    return defaultLayout();
  }
  const introduced = Array.isArray(value.introduced) ? INTRODUCED.filter((id) => (value.introduced as unknown[]).includes(id)) : [];
  let layout: Layout = { places, introduced, widgets: readWidgetSettings(value.widgets) };
  for (const id of INTRODUCED) {
    if (layout.introduced.includes(id)) continue;
    if (!layout.places.some((entry) => entry.widget === id)) layout = { ...layout, places: placeIntroduced(layout.places, id) };
    layout = { ...layout, introduced: [...layout.introduced, id] };
  }
  return layout;
}

/**
 * Where an introduced widget goes: at the end of the first row with at least
 * 6 free columns at its end (as wide as those, up to 8); else in a new row
 * below the first widget that reaches past column 16 and is narrower than 24,
 * at column 16, 8 wide; else in a new bottom row at column 16, 8 wide.
 */
function placeIntroduced(places: readonly Place[], widget: WidgetId): Place[] {
  const rows = [...new Set(places.map((entry) => entry.y))].sort((a, b) => a - b);
  for (const y of rows) {
    const end = Math.max(...places.filter((entry) => entry.y === y).map((entry) => entry.x + entry.w));
    const free = COLUMNS - end;
    if (free >= 6) return [...places, { widget, x: end, y, w: Math.min(free, 8) }];
  }
  const wide = [...places].sort((a, b) => a.y - b.y || a.x - b.x).find((entry) => entry.x + entry.w > 16 && entry.w < COLUMNS);
  if (wide !== undefined) {
    const below = wide.y + 1;
    const moved = places.map((entry) => (entry.y >= below ? { ...entry, y: entry.y + 1 } : entry));
    return [...moved, { widget, x: 16, y: below, w: 8 }];
  }
  const bottom = places.length === 0 ? 0 : Math.max(...places.map((entry) => entry.y)) + 1;
  return [...places, { widget, x: 16, y: bottom, w: 8 }];
}

/** The layout as it is stored: `h` only when set, widget settings only when any. */
export function storedLayout(layout: Layout): unknown {
  return {
    places: layout.places.map((entry) => (entry.h === undefined ? { widget: entry.widget, x: entry.x, y: entry.y, w: entry.w } : { ...entry })),
    introduced: layout.introduced,
    widgets: layout.widgets,
  };
}

/** The width of one column at a board width. */
export function columnWidth(boardPx: number): number {
  return (boardPx - GAP_PX * (COLUMNS - 1)) / COLUMNS;
}

export function remPx(): number {
  if (typeof document === "undefined") return 16;
  const size = parseFloat(getComputedStyle(document.documentElement).fontSize);
  return Number.isFinite(size) && size > 0 ? size : 16;
}

/** A widget's width limits in columns at a column width, never under the stored width for the max. */
export function columnLimits(widget: WidgetId, columnPx: number, stored: number, rem = 16): { min: number; max: number } {
  const info = widgetInfo(widget);
  const step = columnPx + GAP_PX;
  const min = Math.min(COLUMNS, Math.max(1, Math.ceil((info.minRem * rem + GAP_PX) / step)));
  const max = info.maxRem === null ? COLUMNS : Math.min(COLUMNS, Math.floor((info.maxRem * rem + GAP_PX) / step));
  return { min, max: Math.max(max, min, stored) };
}

/** Rows a height in px takes: n rows are n × 40 − 16 px tall. */
export function rowsFor(px: number): number {
  return Math.max(1, Math.ceil((px + GAP_PX) / ROW_STEP_PX));
}

/** A widget's rows: its content's, or its stored height when larger, within its max height. */
export function widgetRows(widget: WidgetId, contentRows: number, stored: number | undefined, rem = 16): number {
  const info = widgetInfo(widget);
  const wanted = Math.max(contentRows, stored ?? 0);
  if (info.maxHeightRem === null) return Math.min(wanted, MAX_ROWS);
  const cap = Math.max(contentRows, Math.floor((info.maxHeightRem * rem + GAP_PX) / ROW_STEP_PX));
  return Math.min(wanted, cap, MAX_ROWS);
}

export interface Box {
  widget: WidgetId;
  x: number;
  y: number;
  w: number;
  h: number;
}

/**
 * Compacts upward: widgets taken by row then column, each at the lowest row
 * where it overlaps nothing placed before it in the columns it covers.
 */
export function compact(boxes: readonly Box[]): Box[] {
  const order = [...boxes].sort((a, b) => a.y - b.y || a.x - b.x);
  const placed: Box[] = [];
  for (const box of order) {
    let y = 0;
    for (const other of placed) {
      if (other.x < box.x + box.w && box.x < other.x + other.w) y = Math.max(y, other.y + other.h);
    }
    placed.push({ ...box, y });
  }
  return placed;
}

/** Adds a widget in a new bottom row at column 0 with its width when added. */
export function addWidget(places: readonly Place[], widget: WidgetId): Place[] {
  if (places.some((entry) => entry.widget === widget)) return [...places];
  const bottom = places.length === 0 ? 0 : Math.max(...places.map((entry) => entry.y + (entry.h ?? 1)));
  return [...places, { widget, x: 0, y: bottom, w: widgetInfo(widget).addedWidth }];
}

export function removeWidget(places: readonly Place[], widget: WidgetId): Place[] {
  return places.filter((entry) => entry.widget !== widget);
}

/** Keeps a width inside its limits, moving x left when it would pass the last column. */
export function fitPlace(entry: Place, limits: { min: number; max: number }): Place {
  const w = Math.min(limits.max, Math.max(limits.min, entry.w));
  const x = Math.max(0, Math.min(entry.x, COLUMNS - w));
  return { ...entry, x, w };
}

/**
 * The widgets drawn in the board's first frame: those of its top row, where the
 * key numbers sit. The others follow once that frame is on screen.
 */
export function firstFrameWidgets(places: readonly Place[]): Set<WidgetId> {
  const top = Math.min(...places.map((entry) => entry.y));
  return new Set(places.filter((entry) => entry.y === top).map((entry) => entry.widget));
}
