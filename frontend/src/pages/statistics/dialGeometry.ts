// The geometry of the statistic dial: its three bands over the scale and where
// the threshold numbers stand. Positions along the dial run from 0 (left end)
// to 1 (right end).
import { formatUpTo } from "../../frame/format";

export type Band = "cold" | "neutral" | "hot";

export interface DialBand {
  tone: Band;
  from: number;
  to: number;
  holdsValue: boolean;
}

/** Below this share of the scale the middle band's two thresholds are written as one label. */
const NARROW_MIDDLE = 0.16;

const clamp = (share: number) => Math.min(1, Math.max(0, share));

/**
 * The three bands split at the thresholds: cold, neutral, hot from the left
 * when higher is hot, else hot, neutral, cold. The band holding the value is
 * marked (the value clamped to the scale).
 */
export function dialBands(max: number, low: number, high: number, higherIsHot: boolean, value: number | null): DialBand[] {
  const cut1 = clamp(low / max);
  const cut2 = Math.max(cut1, clamp(high / max));
  const tones: Band[] = higherIsHot ? ["cold", "neutral", "hot"] : ["hot", "neutral", "cold"];
  const edges = [0, cut1, cut2, 1];
  const at = value === null ? null : clamp(value / max);
  return tones.map((tone, index) => {
    const from = edges[index];
    const to = edges[index + 1];
    const last = index === 2;
    const holdsValue = at !== null && at >= from && (last ? at <= to : at < to);
    return { tone, from, to, holdsValue };
  });
}

/** The threshold labels: one at each threshold, or one of both joined by an en dash when the middle band is narrow. */
export function thresholdLabels(max: number, low: number, high: number): { at: number; text: string }[] {
  const first = clamp(low / max);
  const second = clamp(high / max);
  if (second - first < NARROW_MIDDLE) return [{ at: (first + second) / 2, text: `${formatUpTo(low, 1)}–${formatUpTo(high, 1)}` }];
  return [
    { at: first, text: formatUpTo(low, 1) },
    { at: second, text: formatUpTo(high, 1) },
  ];
}

/** The point of the half circle at a position from 0 (left) to 1 (right). */
export function dialPoint(share: number, center: { x: number; y: number }, radius: number): { x: number; y: number } {
  const angle = Math.PI * (1 - share);
  return { x: center.x + radius * Math.cos(angle), y: center.y - radius * Math.sin(angle) };
}
