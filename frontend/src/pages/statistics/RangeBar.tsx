// A small bar of a statistic's three colour bands over its scale, with a marker
// at the value: "where it falls" at a glance.
import { cx } from "../../ui/classes";

export interface RangeBarProps {
  value: number | null;
  max: number;
  range: readonly [number, number];
  higherIsHot: boolean;
  steady: boolean;
  className?: string;
}

const share = (value: number, max: number) => `${Math.min(100, Math.max(0, (value / max) * 100))}%`;

/** The band bar with its marker. */
export function RangeBar({ value, max, range, higherIsHot, steady, className }: RangeBarProps) {
  const [low, high] = range;
  const left = higherIsHot ? "var(--color-tone-cold)" : "var(--color-tone-hot)";
  const right = higherIsHot ? "var(--color-tone-hot)" : "var(--color-tone-cold)";
  return (
    <div className={cx("relative h-2 w-24 overflow-hidden rounded-full bg-contrast/10", className)} aria-hidden="true">
      <div className="absolute inset-y-0 left-0" style={{ width: share(low, max), background: left, opacity: steady ? 0.6 : 0.25 }} />
      <div className="absolute inset-y-0" style={{ left: share(low, max), width: `calc(${share(high, max)} - ${share(low, max)})`, background: "var(--color-text-muted)", opacity: 0.35 }} />
      <div className="absolute inset-y-0 right-0" style={{ left: share(high, max), background: right, opacity: steady ? 0.6 : 0.25 }} />
      {value !== null && <div className="absolute inset-y-[-2px] w-0.5 bg-text" style={{ left: share(Number.isFinite(value) ? value : max, max) }} />}
    </div>
  );
}
