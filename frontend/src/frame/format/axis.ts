// The values and labels of chart axes: evenly stepped ticks that cover both
// ends, month labels for time axes, and the thinning of labels that would
// overlap.
import { dateFormatter } from "../time/dates";

const STEP_FACTORS = [1, 2, 5, 10];
/** Tolerance against floating-point noise when dividing by the step. */
const EPSILON = 1e-9;
/** The least room between two labels kept by `thinLabels`, in pixels. */
const LABEL_ROOM_PX = 52;
const MONTHS_PER_LABEL = [1, 2, 3, 6, 12];

/** The values of a chart axis from low to high, about `count` steps of 1, 2 or 5 times a power of ten. */
export function niceTicks(low: number, high: number, count = 5): number[] {
  if (low === high) return [low];
  const raw = (high - low) / count;
  let power = 10 ** Math.floor(Math.log10(raw));
  if (power * 10 <= raw) power *= 10;
  const step = STEP_FACTORS.map((factor) => factor * power).find((candidate) => candidate >= raw) ?? 10 * power;
  const decimals = Math.max(0, -Math.floor(Math.log10(step) + EPSILON));
  const first = Math.floor(low / step + EPSILON);
  const last = Math.ceil(high / step - EPSILON);
  const ticks: number[] = [];
  for (let n = first; n <= last; n++) ticks.push(Number((n * step).toFixed(decimals)));
  return ticks;
}

export interface MonthLabel {
  index: number;
  label: string;
}

/**
 * A label at the first date of each new month (with `every` above 1 only the
 * months 1, 1 + every, ...); the short month name, with the year when it differs
 * from the year of the label before (the first label always has it).
 */
export function monthLabels(dates: readonly (number | null | undefined)[], every = 1): MonthLabel[] {
  const monthOf = dateFormatter({ year: "numeric", month: "numeric" }, undefined, "en-US");
  const monthName = dateFormatter({ month: "short" });
  const labels: MonthLabel[] = [];
  let lastMonth: string | null = null;
  let lastYear: number | null = null;
  dates.forEach((date, index) => {
    if (date === null || date === undefined) return;
    const parts = Object.fromEntries(monthOf.formatToParts(date).map((part) => [part.type, part.value]));
    const month = Number(parts.month);
    const year = Number(parts.year);
    const key = `${year}-${month}`;
    if (key === lastMonth) return;
    lastMonth = key;
    if ((month - 1) % every !== 0) return;
    const name = monthName.format(date);
    labels.push({ index, label: year === lastYear ? name : `${name} ${year}` });
    lastYear = year;
  });
  return labels;
}

/** The first of 1, 2, 3, 6 or 12 months whose width reaches the label's width; 12 when none does. */
export function monthsPerLabel(widthPerMonth: number, labelWidth: number): number {
  return MONTHS_PER_LABEL.find((months) => months * widthPerMonth >= labelWidth) ?? 12;
}

/** The labels that stand at least 52 px right of the previous label kept; the first is always kept. */
export function thinLabels<T extends { x: number }>(labels: readonly T[]): T[] {
  const kept: T[] = [];
  for (const label of labels) {
    const previous = kept[kept.length - 1];
    if (previous === undefined || label.x - previous.x >= LABEL_ROOM_PX) kept.push(label);
  }
  return kept;
}
