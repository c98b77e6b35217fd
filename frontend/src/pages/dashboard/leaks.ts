// The top leaks: the key statistics furthest outside their usual range (the
// colour bands of the commonest table size, the user's own where set), each
// marked under or over. Pure.
import { bandsForTableSize, KEY_STATS, STATS, type Bands, type PlayerCounters, type StatId, type UserThresholds } from "../../hud/catalogue";

export const MOST_LEAKS = 9;
/** Chances a stat needs before it can be named a leak. */
export const LEAK_CHANCES = 20;

export function statBandsAt(thresholds: UserThresholds | null, seats: number | null): Partial<Record<StatId, Bands>> {
  return bandsForTableSize(thresholds, seats ?? 6);
}

export interface Leak {
  id: StatId;
  value: number;
  low: number;
  high: number;
  under: boolean;
  distance: number;
}

export function leaksOf(counters: PlayerCounters, bands: Partial<Record<StatId, Bands>>): Leak[] {
  const found: Leak[] = [];
  for (const id of KEY_STATS) {
    const stat = STATS[id];
    const counter = counters[id];
    const range = bands[id] ?? stat.bands;
    if (stat.format !== "percent" || counter === undefined || counter.total < LEAK_CHANCES) continue;
    const value = (counter.count / counter.total) * 100;
    const [low, high] = range;
    const distance = value < low ? low - value : value > high ? value - high : 0;
    if (distance > 0) found.push({ id, value, low, high, under: value < low, distance });
  }
  return found.sort((a, b) => b.distance - a.distance).slice(0, MOST_LEAKS);
}
