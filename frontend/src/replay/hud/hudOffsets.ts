// Where the user moved the replayer's HUD panels, kept in the settings under
// "replayerHud": by table size, then by seat position (0 the user's seat,
// counted clockwise), the shift {left, top} in unscaled pixels from the
// panel's own place. A shift applies to every hand of that table size at that
// place relative to the user.

export interface Offset {
  left: number;
  top: number;
}

/** Table size → seat position → shift. */
export type HudOffsets = Record<string, Record<string, Offset>>;

const LIMIT = 2000;
const DIGITS = /^\d+$/;

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const inRange = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && Math.abs(value) <= LIMIT;

/** The stored value as offsets: what does not read is dropped entry by entry. */
export function readHudOffsets(stored: unknown): HudOffsets {
  if (!isObject(stored)) return {};
  const offsets: HudOffsets = {};
  for (const [size, places] of Object.entries(stored)) {
    if (!DIGITS.test(size) || !isObject(places)) continue;
    const kept: Record<string, Offset> = {};
    for (const [position, offset] of Object.entries(places)) {
      if (!DIGITS.test(position) || !isObject(offset) || !inRange(offset.left) || !inRange(offset.top)) continue;
      kept[position] = { left: offset.left, top: offset.top };
    }
    if (Object.keys(kept).length > 0) offsets[size] = kept;
  }
  return offsets;
}

/** The shifts of one table size, by seat position. */
export function hudOffsetsFor(offsets: HudOffsets, tableSize: number): Record<string, Offset> {
  return offsets[String(tableSize)] ?? {};
}

/** The offsets with one place's shift set (rounded to whole pixels) or, for none or (0, 0), removed. */
export function withHudOffset(offsets: HudOffsets, tableSize: number, position: number, shift: Offset | null): HudOffsets {
  const size = String(tableSize);
  const places = { ...(offsets[size] ?? {}) };
  const left = shift === null ? 0 : Math.round(shift.left);
  const top = shift === null ? 0 : Math.round(shift.top);
  if (left === 0 && top === 0) delete places[String(position)];
  else places[String(position)] = { left, top };
  const next = { ...offsets };
  if (Object.keys(places).length === 0) delete next[size];
  else next[size] = places;
  return next;
}
