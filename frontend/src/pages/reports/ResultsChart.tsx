// The results chart: the running result over the hands played, one line per
// kind of result, with month markers, end labels, a legend that shows and hides
// lines, and reading point by point with the pointer or the arrow keys. Each
// line is one path through the points that its pixel columns keep, so a curve
// of any length draws as fast as a short one.
import { useMemo, useState, type KeyboardEvent, type PointerEvent } from "react";
import { formatCompact, formatNumber, formatSigned } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { Tooltip } from "../../ui/Tooltip";
import { useElementSize } from "../../ui/useElementSize";
import {
  CHART_HEIGHT,
  CHART_LINES,
  MARGIN,
  endLabelPlaces,
  handTicks,
  linePath,
  linearScale,
  monthMarkers,
  nearestPoint,
  rightMargin,
  valueTicks,
  type ChartLine,
  type ResultPoint,
} from "./chartData";
import { evExplanation } from "./evTexts";

export const LINE_NAMES: Record<ChartLine, string> = {
  net: translatable("Result"),
  ev: translatable("All-in EV"),
  showdown: translatable("Showdown"),
  nonShowdown: translatable("No showdown"),
};

const LINE_COLORS: Record<ChartLine, string> = {
  net: "var(--color-chart-net)",
  ev: "var(--color-chart-ev)",
  showdown: "var(--color-chart-showdown)",
  nonShowdown: "var(--color-chart-non-showdown)",
};

/** The explanation of a line, shown beside its legend entry. */
function lineExplanation(line: ChartLine): string {
  switch (line) {
    case "net":
      return t("Your winnings so far, hand by hand, in big blinds.");
    case "ev":
      return t("Your winnings as they would be without the luck of the all-ins. {{ev}}", { ev: evExplanation() });
    case "showdown":
      return t(
        "What you won or lost in the hands that went to showdown. A line falling here while the result holds up means the showdowns lose what the rest wins.",
      );
    case "nonShowdown":
      return t("What you won or lost in the hands that ended before a showdown: the pots taken, or given up, with bets alone.");
  }
}

/** A value of the chart: signed, at most one decimal. */
export function chartValue(value: number): string {
  const rounded = Math.round(value * 10) / 10;
  return rounded === 0 ? "0" : formatSigned(rounded, 1);
}

export interface ResultsChartProps {
  points: readonly ResultPoint[];
  /** The lines offered, in the fixed order. */
  lines: readonly ChartLine[];
  /** The chart's height in pixels, at least 320. */
  height?: number;
}

/** The chart of a results curve. */
export function ResultsChart({ points, lines, height }: ResultsChartProps) {
  const [hidden, setHidden] = useState<ReadonlySet<ChartLine>>(new Set());
  // Kept while the lines and the hidden ones stay, so that the chart drawn
  // again with its page keeps its shaped lines rather than shaping them again.
  const { offered, visible } = useMemo(() => {
    const offered = CHART_LINES.filter((line) => lines.includes(line));
    const shown = offered.filter((line) => !hidden.has(line));
    return { offered, visible: shown.length > 0 ? shown : offered.slice(0, 1) };
  }, [lines, hidden]);
  const toggle = (line: ChartLine) => {
    const next = new Set(hidden);
    if (next.has(line)) next.delete(line);
    else if (visible.length > 1) next.add(line);
    setHidden(next);
  };
  return (
    <div className="flex flex-col gap-2">
      <ChartLegend offered={offered} visible={visible} onToggle={toggle} />
      <ChartPlot points={points} lines={visible} height={Math.max(CHART_HEIGHT, height ?? CHART_HEIGHT)} />
    </div>
  );
}

function ChartLegend({ offered, visible, onToggle }: { offered: readonly ChartLine[]; visible: readonly ChartLine[]; onToggle: (line: ChartLine) => void }) {
  return (
    <ul className="flex flex-wrap gap-x-4 gap-y-1 text-xs" aria-label={t("Lines")}>
      {offered.map((line) => {
        const on = visible.includes(line);
        const last = on && visible.length === 1;
        const name = t(LINE_NAMES[line]);
        return (
          <li key={line}>
            <Tooltip content={<><strong className="block">{name}</strong>{lineExplanation(line)}</>}>
              <button
                type="button"
                aria-pressed={on}
                aria-disabled={last}
                title={last ? t("The last line shown cannot be hidden") : on ? t("Hide {{line}}", { line: name }) : t("Show {{line}}", { line: name })}
                onClick={() => onToggle(line)}
                className={cx("flex items-center gap-1.5 rounded px-1 py-0.5 hover:bg-contrast/5", !on && "text-text-muted line-through")}
              >
                <span className="inline-block h-0.5 w-4 rounded" style={{ background: LINE_COLORS[line], opacity: on ? 1 : 0.4 }} />
                {name}
              </button>
            </Tooltip>
          </li>
        );
      })}
    </ul>
  );
}

interface PlotProps {
  points: readonly ResultPoint[];
  lines: readonly ChartLine[];
  height: number;
}

function ChartPlot({ points, lines, height }: PlotProps) {
  const { box, width } = useElementSize<HTMLDivElement>();
  const [selected, setSelected] = useState<number | null>(null);
  const last = points[points.length - 1];
  const endTexts = useMemo(
    () => (last === undefined ? [] : lines.map((line) => `${chartValue(last[line])} ${t(LINE_NAMES[line])}`)),
    [last, lines],
  );
  const right = rightMargin(endTexts);
  const plotWidth = Math.max(1, width - MARGIN.left - right);
  const plotHeight = height - MARGIN.top - MARGIN.bottom;
  const first = points[0]?.hands ?? 0;
  const end = last?.hands ?? 0;
  const x = useMemo(() => linearScale(first, end, MARGIN.left, MARGIN.left + plotWidth), [first, end, plotWidth]);
  const ticks = useMemo(() => valueTicks(points, lines), [points, lines]);
  const y = useMemo(
    () => linearScale(ticks[0], ticks[ticks.length - 1], MARGIN.top + plotHeight, MARGIN.top),
    [ticks, plotHeight],
  );
  const paths = useMemo(
    () => (width === 0 ? [] : lines.map((line) => ({ line, d: linePath(points, line, x, y, plotWidth) }))),
    [width, lines, points, x, y, plotWidth],
  );
  const markers = useMemo(() => (width === 0 ? [] : monthMarkers(points, x, MARGIN.left)), [width, points, x]);
  const xTicks = useMemo(() => handTicks(first, end), [first, end]);
  const ends =
    last === undefined
      ? []
      : endLabelPlaces(lines.map((line) => ({ line, y: y(last[line]) }))).map((place) => ({
          ...place,
          text: `${chartValue(last[place.line])} ${t(LINE_NAMES[place.line])}`,
        }));
  // The result line is drawn last, on top of the others.
  const ordered = [...paths].sort((a, b) => (a.line === "net" ? 1 : 0) - (b.line === "net" ? 1 : 0));

  const pick = (event: PointerEvent<SVGSVGElement>) => {
    const bounds = event.currentTarget.getBoundingClientRect();
    const at = event.clientX - bounds.left;
    const hands = first + ((at - MARGIN.left) / plotWidth) * (end - first);
    setSelected(nearestPoint(points, hands));
  };
  const step = (event: KeyboardEvent<SVGSVGElement>) => {
    if (event.key !== "ArrowLeft" && event.key !== "ArrowRight") return;
    event.preventDefault();
    const from = selected ?? points.length - 1;
    const next = event.key === "ArrowLeft" ? Math.max(0, from - 1) : Math.min(points.length - 1, from + 1);
    setSelected(next);
  };
  const label = t("Results over {{n}} hands, in big blinds, ending at {{bb}}. Use the left and right arrow keys to read each hand.", {
    n: formatNumber(end),
    bb: chartValue(last?.net ?? 0),
  });
  const chosen = selected === null ? null : points[selected];

  return (
    <div ref={box} className="relative w-full" style={{ height }} data-testid="results-chart">
      {width > 0 && (
        <svg
          width={width}
          height={height}
          role="img"
          tabIndex={0}
          aria-label={label}
          data-end={last?.net ?? 0}
          className="block outline-none focus-visible:ring-2 focus-visible:ring-accent"
          onPointerMove={pick}
          onPointerLeave={() => setSelected(null)}
          onFocus={() => setSelected(points.length - 1)}
          onBlur={() => setSelected(null)}
          onKeyDown={step}
        >
          {ticks.map((tick) => (
            <g key={tick}>
              <line
                x1={MARGIN.left}
                x2={MARGIN.left + plotWidth}
                y1={y(tick)}
                y2={y(tick)}
                stroke={tick === 0 ? "var(--color-chart-baseline)" : "var(--color-chart-grid)"}
              />
              <text x={MARGIN.left - 6} y={y(tick)} dy="0.32em" textAnchor="end" className="fill-text-muted text-[11px]">
                {formatCompact(tick)}
              </text>
            </g>
          ))}
          {xTicks.map((tick) => (
            <text key={tick} x={x(tick)} y={MARGIN.top + plotHeight + 16} textAnchor="middle" className="fill-text-muted text-[11px]">
              {formatNumber(tick)}
            </text>
          ))}
          <text x={MARGIN.left + plotWidth / 2} y={height - 6} textAnchor="middle" className="fill-text-muted text-[11px]">
            {t("Hands played")}
          </text>
          {markers.map((marker) => (
            <g key={`${marker.index}-${marker.label}`}>
              {!marker.edge && (
                <line
                  x1={marker.x}
                  x2={marker.x}
                  y1={MARGIN.top}
                  y2={MARGIN.top + plotHeight}
                  stroke="var(--color-chart-baseline)"
                  strokeDasharray="3 3"
                />
              )}
              <text x={marker.x + 3} y={MARGIN.top + 10} className="fill-text-muted text-[10px]">
                {marker.label}
              </text>
            </g>
          ))}
          {ordered.map(({ line, d }) => (
            <path
              key={line}
              d={d}
              fill="none"
              stroke={LINE_COLORS[line]}
              strokeWidth={line === "net" ? 2 : 1.5}
              strokeLinejoin="round"
              data-line={line}
            />
          ))}
          {last !== undefined &&
            lines.map((line) => <circle key={line} cx={x(last.hands)} cy={y(last[line])} r={3} fill={LINE_COLORS[line]} />)}
          {ends.map((place) => (
            <text key={place.line} x={MARGIN.left + plotWidth + 10} y={place.y} dy="0.32em" className="text-[11px] font-medium" style={{ fill: LINE_COLORS[place.line] }}>
              {place.text}
            </text>
          ))}
          {chosen !== null && (
            <g pointerEvents="none">
              <line x1={x(chosen.hands)} x2={x(chosen.hands)} y1={MARGIN.top} y2={MARGIN.top + plotHeight} stroke="var(--color-chart-baseline)" />
              {lines.map((line) => (
                <circle key={line} cx={x(chosen.hands)} cy={y(chosen[line])} r={3.5} fill={LINE_COLORS[line]} stroke="var(--color-surface)" />
              ))}
            </g>
          )}
        </svg>
      )}
      {chosen !== null && (
        <div
          className="pointer-events-none absolute top-2 rounded-md border border-border bg-surface-raised px-2 py-1 text-xs shadow"
          style={x(chosen.hands) > width / 2 ? { right: width - x(chosen.hands) + 8 } : { left: x(chosen.hands) + 8 }}
          data-testid="chart-reading"
        >
          <div className="font-medium">{t("after {{n}} hands", { n: formatNumber(chosen.hands), count: chosen.hands })}</div>
          {lines.map((line) => (
            <div key={line} className="flex justify-between gap-3 tabular-nums">
              <span style={{ color: LINE_COLORS[line] }}>{t(LINE_NAMES[line])}</span>
              <span>{`${chartValue(chosen[line])} bb`}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
