// One row of the leak finder: the user's value of a statistic, its usual
// range, its chances and the verdict, which needs at least 30 chances.
import { formatFixed, formatPercent } from "../../frame/format";
import { statNumber, type Bands, type Counter, type HudStat, type StatId } from "../../hud/catalogue";

export type Verdict = "under" | "inRange" | "over" | "tooFew";

export const LEAK_STATS: readonly StatId[] = ["vpip", "pfr", "threeBet", "foldToThreeBet", "steal", "foldToSteal", "cbet", "foldToCbet", "af", "wtsd", "wsd"];

const LEAST_CHANCES = 30;

export interface LeakRow {
  valueText: string;
  rangeText: string;
  chances: number;
  verdict: Verdict;
}

/** The row of one statistic over the user's counter, against its usual range. */
export function leakRow(stat: HudStat, counter: Counter, range: Bands): LeakRow {
  const value = statNumber(stat, counter);
  const ratio = stat.format === "ratio";
  const chances = ratio ? counter.count + counter.total : counter.total;
  let verdict: Verdict = "tooFew";
  if (chances >= LEAST_CHANCES && value !== null) {
    const rounded = !Number.isFinite(value) ? value : ratio ? Math.round(value * 10) / 10 : Math.round(value);
    verdict = rounded < range[0] ? "under" : rounded > range[1] ? "over" : "inRange";
  }
  const valueText = value === null ? "–" : !Number.isFinite(value) ? "∞" : ratio ? formatFixed(value, 1) : formatPercent(value);
  const rangeText = ratio ? `${formatFixed(range[0], 1)}–${formatFixed(range[1], 1)}` : `${formatFixed(range[0], 0)}–${formatFixed(range[1], 0)}%`;
  return { valueText, rangeText, chances, verdict };
}
