// The overlay page's pure logic: the state the back end sends, the panels it
// draws (one per seated player, at a place on the screen), whether a crowded
// table switches to the compact format, and the card's seat turning.
import { playerViewOf, type PlayerCounters, type PlayerView } from "../../hud/catalogue";
import { bottomSeatOf, isFraction, screenSeatOf, type Fraction, type PanelSizeKey, type TableLook } from "../../hud/geometry";

interface OverlaySeat {
  seat: number;
  player: string;
  counters: PlayerCounters | null;
}

/** What one overlay shows, as the back end sends it. */
export interface OverlayState {
  site: string;
  table: string;
  tableSize: number;
  heroSeat: number;
  heroScreenSeat: number | null;
  clientHeroScreenSeat: number | null;
  seats: OverlaySeat[];
  positions: Record<string, Fraction>;
  panelSize: PanelSizeKey;
  barAt: Fraction | null;
  tableOnlyPositions: boolean;
  hud: unknown;
  waiting: boolean;
  simulated: boolean;
  lab: boolean;
}

const PANEL_SIZES: readonly PanelSizeKey[] = ["xs", "s", "m", "l", "xl"];
const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const numberOr = <T>(value: unknown, fallback: T): number | T => (typeof value === "number" && Number.isFinite(value) ? value : fallback);

/** The state from an event or answer; null when it is not a state at all. */
export function readOverlayState(value: unknown): OverlayState | null {
  if (!isObject(value) || typeof value.tableSize !== "number" || !Array.isArray(value.seats)) return null;
  const positions: Record<string, Fraction> = {};
  if (isObject(value.positions)) for (const [key, place] of Object.entries(value.positions)) if (isFraction(place)) positions[key] = place;
  return {
    site: typeof value.site === "string" ? value.site : "",
    table: typeof value.table === "string" ? value.table : "",
    tableSize: value.tableSize,
    heroSeat: numberOr(value.heroSeat, 0),
    heroScreenSeat: numberOr(value.heroScreenSeat, null),
    clientHeroScreenSeat: numberOr(value.clientHeroScreenSeat, null),
    seats: value.seats.filter(isObject).map((seat) => ({
      seat: numberOr(seat.seat, 0),
      player: typeof seat.player === "string" ? seat.player : "",
      counters: isObject(seat.counters) ? (seat.counters as PlayerCounters) : null,
    })),
    positions,
    panelSize: PANEL_SIZES.includes(value.panelSize as PanelSizeKey) ? (value.panelSize as PanelSizeKey) : "m",
    barAt: isFraction(value.barAt) ? value.barAt : null,
    tableOnlyPositions: value.tableOnlyPositions === true,
    hud: value.hud ?? null,
    waiting: value.waiting === true,
    simulated: value.simulated === true,
    lab: value.lab === true,
  };
}

/** The screen place where the hero is drawn, if known. */
function heroScreenPlace(state: OverlayState, look: TableLook): number | null {
  if (look === "winamax") return bottomSeatOf(state.tableSize, look);
  if (state.heroScreenSeat !== null) return state.heroScreenSeat;
  if (state.clientHeroScreenSeat !== null) return state.clientHeroScreenSeat;
  return state.lab ? bottomSeatOf(state.tableSize, look) : null;
}

export interface SeatPanel {
  /** The 0-based place on the screen. */
  place: number;
  seat: number;
  player: PlayerView;
  hero: boolean;
}

/** One panel per seat numbered 1..size, one per screen place, sorted by place. */
export function panelsOf(state: OverlayState, look: TableLook): SeatPanel[] {
  const size = state.tableSize;
  const heroPlace = heroScreenPlace(state, look);
  const hero = state.heroSeat > 0 ? state.heroSeat : null;
  const used = new Set<number>();
  const panels: SeatPanel[] = [];
  for (const seat of state.seats) {
    if (!Number.isInteger(seat.seat) || seat.seat < 1 || seat.seat > size) continue;
    const place = screenSeatOf(seat.seat, size, hero, heroPlace);
    if (used.has(place)) continue;
    used.add(place);
    panels.push({ place, seat: seat.seat, player: playerViewOf(seat.player, seat.counters), hero: seat.seat === state.heroSeat });
  }
  return panels.sort((a, b) => a.place - b.place);
}

/** Whether a table is too crowded for the chosen format, so the compact one is used. */
export function crowded(look: TableLook, size: number, panels: number, tableWidth: number): boolean {
  return look === "winamax" && size >= 8 && panels >= 5 && tableWidth <= 1170;
}

export interface CompactSwitch {
  swapped: boolean;
  reverted: boolean;
  noticed: boolean;
}

/**
 * The next compact switch: it turns on when the table is crowded, stays on while
 * the table stays at most 1170 pixels wide, and never comes back once reverted.
 */
export function nextCompactSwitch(current: CompactSwitch, on: boolean, isCrowded: boolean, tableWidth: number): CompactSwitch {
  if (!on || current.reverted) return { ...current, swapped: false };
  if (current.swapped) return tableWidth <= 1170 ? current : { ...current, swapped: false };
  return isCrowded ? { ...current, swapped: true } : current;
}

/** The seat to store after turning the panels by one place (+1 clockwise). */
export function turnedSeat(place: number, turn: 1 | -1, size: number): number {
  return (((place + turn) % size) + size) % size;
}
