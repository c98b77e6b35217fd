// The Reports page's warmer: shapes a made-up results curve as large as a real
// one through the chart's code, makes the formatters the page uses, and draws
// the chart once out of sight, so the first open of the page draws its chart
// at the speed of later ones. It also asks ahead the report and the chart the
// page opens with.
import type { ReactNode } from "react";
import type { PageWarmer } from "../../frame/pages/pageWarmers";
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
import { ReportsAhead } from "./ReportsAhead";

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

/** Runs the chart's shaping and the page's formatters once, and gives the chart to draw out of sight. */
function drawReports(): ReactNode {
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
  return (
    <div style={{ width: WIDTH + 150 }}>
      <ResultsChart points={points} lines={CHART_LINES} />
    </div>
  );
}

/** The Reports page's warmer. */
export const reportsWarmer: PageWarmer = { page: "reports", draw: drawReports, Ahead: ReportsAhead };
