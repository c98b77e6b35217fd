// The top leaks: the leak finder's statistics furthest outside their usual
// range (the colour bands of the commonest table size, the user's own where
// set), each marked under or over. Pure.
import { bandsForTableSize, STATS, statNumber, type Bands, type PlayerCounters, type StatId, type UserThresholds } from "../../hud/catalogue";
import { LEAK_STATS, leakRow } from "../reports/leakRows";

const MOST_LEAKS = 9;

export function statBandsAt(thresholds: UserThresholds | null, seats: number | null): Partial<Record<StatId, Bands>> {
  return bandsForTableSize(thresholds, seats ?? 6);
}

export interface Leak {
  id: StatId;
  valueText: string;
  rangeText: string;
  under: boolean;
  distance: number;
}

export function leaksOf(counters: PlayerCounters, bands: Partial<Record<StatId, Bands>>): Leak[] {
  const found: Leak[] = [];
  for (const id of LEAK_STATS) {
    const stat = STATS[id];
    const counter = counters[id] ?? { count: 0, total: 0 };
    const range = bands[id] ?? stat.bands;
    const row = leakRow(stat, counter, range);
    if (row.verdict !== "under" && row.verdict !== "over") continue;
    const value = statNumber(stat, counter) ?? 0;
    // Ratios and percentages differ in scale: the distance is counted in widths of the range.
    const width = Math.max(range[1] - range[0], stat.format === "ratio" ? 0.1 : 1);
    const distance = (row.verdict === "under" ? range[0] - value : value - range[1]) / width;
    found.push({ id, valueText: row.valueText, rangeText: row.rangeText, under: row.verdict === "under", distance });
  }
  return found.sort((a, b) => b.distance - a.distance).slice(0, MOST_LEAKS);
}
