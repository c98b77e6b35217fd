// The Reports page's warmer: shapes a made-up results curve as large as a real
// one through the chart's code, makes the formatters the page uses, and draws
// the chart once out of sight, so the first open of the page draws its chart
// at the speed of later ones.
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { formatCompact, formatNumber, formatSigned, formatSignedFixed } from "../../frame/format";
import {
  CHART_LINES,
  endLabelPlaces,
  handTicks,
  linePath,
  linearScale,
  monthMarkers,
  nearestPoint,
  tableRows,
  valueTicks,
  type ResultPoint,
} from "./chartData";
import { chartValue, ResultsChart } from "./ResultsChart";

const POINTS = 2800;
const SPAN_MS = 400 * 86_400_000;
const WIDTH = 1000;

/** A curve of `count` points over the `SPAN_MS` before `end`, its values wandering around zero. */
export function madeUpCurve(count: number = POINTS, end: number = Date.now()): ResultPoint[] {
  const points: ResultPoint[] = [{ hands: 0, net: 0, ev: 0, showdown: 0, nonShowdown: 0, at: null }];
  let net = 0;
  let showdown = 0;
  for (let index = 1; index < count; index++) {
    const swing = Math.sin(index / 37) * 40 + ((index * 7919) % 13) - 6;
    net += swing;
    showdown += swing / 2;
    points.push({
      hands: index * 350,
      net,
      ev: net * 0.9,
      showdown,
      nonShowdown: net - showdown,
      at: new Date(end - SPAN_MS + (SPAN_MS * index) / count).toISOString(),
    });
  }
  return points;
}

/** Draws the chart of `points` in a box out of sight, and takes it away again in a moment. */
function drawOutOfSight(points: readonly ResultPoint[]): void {
  const box = document.createElement("div");
  box.setAttribute("aria-hidden", "true");
  box.style.cssText = `position:fixed;left:-20000px;top:0;width:${WIDTH + 150}px;visibility:hidden;pointer-events:none`;
  document.body.appendChild(box);
  const root = createRoot(box);
  flushSync(() => root.render(<ResultsChart points={points} lines={CHART_LINES} />));
  setTimeout(() => {
    root.unmount();
    box.remove();
  }, 0);
}

/** Runs the chart's shaping and drawing, and the page's formatters, once. */
export function warmReportsPage(): void {
  const points = JSON.parse(JSON.stringify(madeUpCurve())) as ResultPoint[];
  const last = points[points.length - 1];
  const ticks = valueTicks(points, CHART_LINES);
  const x = linearScale(points[0].hands, last.hands, 52, 52 + WIDTH);
  const y = linearScale(ticks[0], ticks[ticks.length - 1], 280, 16);
  for (const line of CHART_LINES) linePath(points, line, x, y, WIDTH);
  monthMarkers(points, x, 52);
  endLabelPlaces(CHART_LINES.map((line) => ({ line, y: y(last[line]) })));
  handTicks(points[0].hands, last.hands).map(formatNumber);
  ticks.map(formatCompact);
  tableRows(points);
  nearestPoint(points, last.hands / 2);
  chartValue(last.net);
  formatSigned(last.ev, 1);
  formatSignedFixed(last.net / 100, 1);
  drawOutOfSight(points);
}
