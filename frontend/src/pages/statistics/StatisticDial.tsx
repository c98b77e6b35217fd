// The statistic dial: a half circle over the statistic's scale, split by its
// two colour thresholds into three bands, with a needle at the value and the
// value, label, name and sample written under it. Used by the Statistics page's
// gauges and the dashboard's key statistics; it knows nothing of the catalogue,
// its host passes the numbers and texts.
import type { ReactNode } from "react";
import { cx } from "../../ui/classes";
import { Tooltip } from "../../ui/Tooltip";
import { dialBands, dialPoint, thresholdLabels, type Band } from "./dialGeometry";

export interface StatisticDialProps {
  /** The value on the scale, or null without chances. */
  value: number | null;
  /** The scale's top: 100 for percentages, 6 for ratios. */
  max: number;
  /** The two colour thresholds, low then high. */
  low: number;
  high: number;
  /** True when higher values are the loose or aggressive (hot) side. */
  higherIsHot: boolean;
  /** Medium or high confidence: bands and the value take their colours. */
  steady: boolean;
  valueText: string;
  label: string;
  name: string;
  sample: string;
  /** The dial's accessible name. */
  ariaLabel: string;
  /** The statistic's tooltip. */
  tip?: ReactNode;
  onOpen?: () => void;
  className?: string;
}

const TONE: Record<Band, string> = {
  cold: "var(--color-tone-cold)",
  neutral: "var(--color-text-muted)",
  hot: "var(--color-tone-hot)",
};

const WIDTH = 196;
const RADIUS = 62;
const CENTER = { x: WIDTH / 2, y: 90 };
const STROKE = 12;

function arc(from: number, to: number): string {
  const start = dialPoint(from, CENTER, RADIUS);
  const end = dialPoint(to, CENTER, RADIUS);
  return `M${start.x.toFixed(2)},${start.y.toFixed(2)} A${RADIUS},${RADIUS} 0 0 1 ${end.x.toFixed(2)},${end.y.toFixed(2)}`;
}

/** One dial. */
export function StatisticDial(props: StatisticDialProps) {
  const { value, max, low, high, higherIsHot, steady, valueText, label, name, sample, ariaLabel, tip, onOpen, className } = props;
  const bands = dialBands(max, low, high, higherIsHot, value);
  const holding = bands.find((band) => band.holdsValue);
  const needle = value === null ? null : dialPoint(Math.min(1, Math.max(0, value / max)), CENTER, RADIUS - STROKE);
  const labels = thresholdLabels(max, low, high);
  const dial = (
    <button
      type="button"
      aria-label={ariaLabel}
      onClick={onOpen}
      className={cx("flex w-full flex-col items-center rounded-xl border border-border bg-surface p-3 text-center hover:bg-surface-raised", className)}
      data-testid="statistic-dial"
    >
      <svg width={WIDTH} height={104} viewBox={`0 0 ${WIDTH} 104`} aria-hidden="true">
        {bands.map((band) => (
          <path
            key={band.tone + band.from}
            d={arc(band.from, band.to)}
            fill="none"
            stroke={TONE[band.tone]}
            strokeWidth={STROKE}
            opacity={band.holdsValue && steady ? 1 : 0.25}
          />
        ))}
        {labels.map((mark) => {
          const at = dialPoint(mark.at, CENTER, RADIUS + STROKE / 2 + 9);
          return (
            <text key={mark.text} x={at.x} y={at.y} dy="0.32em" textAnchor="middle" className="fill-text-muted text-[9px]">
              {mark.text}
            </text>
          );
        })}
        {needle !== null && (
          <>
            <line x1={CENTER.x} y1={CENTER.y} x2={needle.x} y2={needle.y} stroke="var(--color-text)" strokeWidth={2} strokeLinecap="round" />
            <circle cx={CENTER.x} cy={CENTER.y} r={4} fill="var(--color-text)" />
          </>
        )}
      </svg>
      <span
        className={cx("-mt-3 text-2xl font-semibold tabular-nums", !steady && "opacity-50")}
        style={steady && holding !== undefined && holding.tone !== "neutral" ? { color: TONE[holding.tone] } : undefined}
      >
        {valueText}
      </span>
      <span className="text-sm font-semibold">{label}</span>
      <span className="text-xs text-text-muted">{name}</span>
      <span className="text-xs text-text-muted tabular-nums">{sample}</span>
    </button>
  );
  return tip === undefined ? dial : <Tooltip content={tip} className="block">{dial}</Tooltip>;
}
