// A small line chart of running totals for the dashboard's widgets: one path
// per line from the origin, the points thinned to what the width can show (each pixel
// column's extremes kept), ticks on the value axis, and a point picked by the
// pointer for its label and action.
import { useMemo, useState } from "react";
import { niceTicks } from "../../../frame/format";
import { cx } from "../../../ui/classes";

interface ChartLine {
  key: string;
  label: string;
  /** A Tailwind stroke class. */
  stroke: string;
  values: readonly number[];
}

export interface LineChartProps {
  lines: readonly ChartLine[];
  /** The x of each point (hands or entries so far). */
  xs: readonly number[];
  width: number;
  height: number;
  formatValue: (value: number) => string;
  /** The tooltip's first line for a point. */
  pointLabel?: (index: number) => string;
  onPoint?: (index: number) => void;
  pointTitle?: string;
  /** The least span of the value axis, so a flat line gets ticks that read apart (1 unit when not given). */
  minSpan?: number;
}

const LEFT = 56;
const BOTTOM = 8;
const TOP = 8;

/** The indices to draw: the first and last of each pixel column and its lowest and highest. */
function thinIndices(xs: readonly number[], lines: readonly (readonly number[])[], columns: number): number[] {
  if (xs.length <= columns * 4) return xs.map((_, index) => index);
  const first = xs[0];
  const span = Math.max(1e-9, xs[xs.length - 1] - first);
  const kept = new Set<number>();
  let column = -1;
  let members: number[] = [];
  const flush = () => {
    if (members.length === 0) return;
    kept.add(members[0]);
    kept.add(members[members.length - 1]);
    for (const line of lines) {
      let low = members[0];
      let high = members[0];
      for (const index of members) {
        if (line[index] < line[low]) low = index;
        if (line[index] > line[high]) high = index;
      }
      kept.add(low);
      kept.add(high);
    }
    members = [];
  };
  xs.forEach((x, index) => {
    const at = Math.floor(((x - first) / span) * (columns - 1));
    if (at !== column) {
      flush();
      column = at;
    }
    members.push(index);
  });
  flush();
  return [...kept].sort((a, b) => a - b);
}

export function LineChart({ lines, xs, width, height, formatValue, pointLabel, onPoint, pointTitle, minSpan = 1 }: LineChartProps) {
  const [hover, setHover] = useState<number | null>(null);
  const plotWidth = Math.max(10, width - LEFT - 8);
  const plotHeight = Math.max(10, height - TOP - BOTTOM);
  const geometry = useMemo(() => {
    let low = 0;
    let high = 0;
    for (const line of lines) for (const value of line.values) {
      if (value < low) low = value;
      if (value > high) high = value;
    }
    const ticks = niceTicks(low, Math.max(high, low + minSpan), 4);
    const min = ticks[0];
    const max = ticks[ticks.length - 1];
    // Running totals start from nothing: every line sets out from 0 at x 0, so
    // even a single session or tournament draws a line.
    const first = 0;
    const span = Math.max(1e-9, (xs[xs.length - 1] ?? 1) - first);
    const x = (value: number) => LEFT + ((value - first) / span) * plotWidth;
    const y = (value: number) => TOP + (1 - (value - min) / Math.max(1e-9, max - min)) * plotHeight;
    const kept = thinIndices(xs, lines.map((line) => line.values), Math.round(plotWidth));
    const origin = `M${x(0).toFixed(1)},${y(0).toFixed(1)}`;
    const paths = lines.map((line) => origin + kept.map((index) => `L${x(xs[index]).toFixed(1)},${y(line.values[index]).toFixed(1)}`).join(""));
    return { ticks, x, y, paths, first, span };
  }, [lines, xs, plotWidth, plotHeight, minSpan]);

  const pick = (clientX: number, box: DOMRect) => {
    const value = geometry.first + ((clientX - box.left - LEFT) / plotWidth) * geometry.span;
    let best = 0;
    let low = 0;
    let high = xs.length - 1;
    while (low <= high) {
      const mid = (low + high) >> 1;
      if (xs[mid] < value) low = mid + 1;
      else high = mid - 1;
    }
    best = Math.min(xs.length - 1, Math.max(0, low));
    if (best > 0 && Math.abs(xs[best - 1] - value) < Math.abs(xs[best] - value)) best -= 1;
    return best;
  };

  return (
    <div className="relative" style={{ height }}>
      <svg
        width={width}
        height={height}
        className={cx("block", onPoint !== undefined && "cursor-pointer")}
        onPointerMove={(event) => setHover(pick(event.clientX, event.currentTarget.getBoundingClientRect()))}
        onPointerLeave={() => setHover(null)}
        onClick={(event) => onPoint?.(pick(event.clientX, event.currentTarget.getBoundingClientRect()))}
        role="img"
        aria-label={lines.map((line) => `${line.label}: ${formatValue(line.values[line.values.length - 1] ?? 0)}`).join(", ")}
      >
        {geometry.ticks.map((tick) => (
          <g key={tick}>
            <line x1={LEFT} x2={LEFT + plotWidth} y1={geometry.y(tick)} y2={geometry.y(tick)} className={tick === 0 ? "stroke-chart-baseline" : "stroke-chart-grid"} />
            <text x={LEFT - 6} y={geometry.y(tick)} dy="0.32em" textAnchor="end" className="fill-text-muted text-[10px]">
              {formatValue(tick)}
            </text>
          </g>
        ))}
        {lines.map((line, index) => (
          <path key={line.key} d={geometry.paths[index]} fill="none" strokeWidth={1.75} className={line.stroke} strokeLinejoin="round" />
        ))}
        {hover !== null && xs.length > 0 && <line x1={geometry.x(xs[hover])} x2={geometry.x(xs[hover])} y1={TOP} y2={TOP + plotHeight} className="stroke-chart-baseline" />}
      </svg>
      {hover !== null && xs.length > 0 && (
        <div
          className="pointer-events-none absolute top-1 z-10 rounded-md border border-border bg-surface-raised px-2 py-1 text-xs shadow"
          style={{ left: Math.min(width - 180, Math.max(0, geometry.x(xs[hover]) + 8)) }}
        >
          {pointLabel !== undefined && <div className="font-medium">{pointLabel(hover)}</div>}
          {lines.map((line) => (
            <div key={line.key} className="tabular-nums text-text-muted">
              {line.label}: {formatValue(line.values[hover])}
            </div>
          ))}
          {pointTitle !== undefined && <div className="text-text-muted">{pointTitle}</div>}
        </div>
      )}
    </div>
  );
}
