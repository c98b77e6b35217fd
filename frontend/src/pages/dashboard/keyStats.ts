// The key stats widget's choices: the stats shown (1 to 24, no repeats, the
// usual 12 by default) and the table size picked, and the options of its
// table-size select. Pure.
import { isStatId, KEY_STATS, type StatId } from "../../hud/catalogue";
import type { StatGaugesChoice } from "./layout";

export const MOST_STATS = 24;

/** The stats shown: the stored list's known ids, else the usual 12. */
export function shownKeyStats(choice: StatGaugesChoice | undefined): StatId[] {
  const stored = (choice?.stats ?? []).filter(isStatId);
  return stored.length > 0 ? stored.slice(0, MOST_STATS) : [...KEY_STATS];
}

/** Ticks or unticks a stat; the last one cannot go and no more than 24 are shown. */
export function tickStat(shown: readonly StatId[], id: StatId): StatId[] {
  if (shown.includes(id)) return shown.length === 1 ? [...shown] : shown.filter((entry) => entry !== id);
  return shown.length >= MOST_STATS ? [...shown] : [...shown, id];
}

/** Moves a stat one place up (-1) or down (+1). */
export function moveStat(shown: readonly StatId[], id: StatId, by: -1 | 1): StatId[] {
  const at = shown.indexOf(id);
  const to = at + by;
  if (at < 0 || to < 0 || to >= shown.length) return [...shown];
  const next = [...shown];
  next[at] = next[to];
  next[to] = id;
  return next;
}

/** Moves a stat to a place in the list (clamped to the list), the others keeping their order. */
export function moveStatTo(shown: readonly StatId[], id: StatId, to: number): StatId[] {
  const at = shown.indexOf(id);
  if (at < 0) return [...shown];
  const next = shown.filter((entry) => entry !== id);
  next.splice(Math.max(0, Math.min(to, next.length)), 0, id);
  return next;
}

/**
 * Where a dragged row lands: the number of the other rows whose middle lies above
 * the pointer. `middles` are the rows' vertical middles in list order, the dragged
 * row at `from` among them.
 */
export function dropIndex(middles: readonly number[], from: number, pointerY: number): number {
  return middles.filter((middle, index) => index !== from && middle < pointerY).length;
}

/** The choice as stored: only what differs from the defaults; undefined when nothing does. */
export function storedChoice(stats: readonly StatId[], seats: number | null): StatGaugesChoice | undefined {
  const usual = stats.length === KEY_STATS.length && stats.every((id, index) => id === KEY_STATS[index]);
  const choice: StatGaugesChoice = {};
  if (!usual) choice.stats = [...stats];
  if (seats !== null) choice.seats = seats;
  return Object.keys(choice).length === 0 ? undefined : choice;
}

/** The sizes offered: every size with hands, and the picked size when it has none. */
export function seatOptions(bySeats: readonly { seats: number; hands: number }[], picked: number | null): { seats: number; hands: number }[] {
  const sizes = bySeats.filter((entry) => entry.hands > 0).sort((a, b) => a.seats - b.seats);
  if (picked !== null && !sizes.some((entry) => entry.seats === picked)) sizes.push({ seats: picked, hands: 0 });
  return sizes.sort((a, b) => a.seats - b.seats);
}
