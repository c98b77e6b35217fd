// A made-up results curve as large as a real one, and the chart's shaping run
// over it: the warmers draw the chart with it, and the ask-ahead that leaves
// with a click on the Reports page shapes it while the back end works, so the
// page's first chart runs code that has run before. That ask-ahead also lays
// out the chart's kinds of label meanwhile.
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

const POINTS = 2800;
const SPAN_MS = 400 * 86_400_000;
/** The width the made-up chart is shaped and drawn at. */
export const WARM_CHART_WIDTH = 1000;

/** A curve of `count` points over the `SPAN_MS` before `end`, its values wandering around zero. */
export function madeUpCurve(count: number = POINTS, end: number = Date.now()): ResultPoint[] {
  const points: ResultPoint[] = [{ hands: 0, net: 0, ev: 0, showdown: 0, nonShowdown: 0, at: null, session: null, evByPosition: [0, 0, 0, 0, 0, 0] }];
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
      session: null,
      evByPosition: [0, 0, 0, 0, 0, 0],
    });
  }
  return points;
}

/**
 * Runs the chart's shaping and the formatters its labels use once over a
 * made-up curve, read from JSON as an answer is; gives the curve. Nothing is
 * drawn.
 */
export function shapeMadeUpChart(endLabel: (value: number) => string): ResultPoint[] {
  const points = JSON.parse(JSON.stringify(madeUpCurve())) as ResultPoint[];
  const last = points[points.length - 1];
  const ticks = valueTicks(points, CHART_LINES);
  const x = linearScale(points[0].hands, last.hands, 52, 52 + WARM_CHART_WIDTH);
  const y = linearScale(ticks[0], ticks[ticks.length - 1], 280, 16);
  for (const line of CHART_LINES) linePath(points, line, x, y, WARM_CHART_WIDTH);
  monthMarkers(points, x, 52);
  endLabelPlaces(CHART_LINES.map((line) => ({ line, y: y(last[line]) })));
  handTicks(points[0].hands, last.hands).map(formatNumber);
  ticks.map(formatCompact);
  tableRows(points);
  nearestPoint(points, last.hands / 2);
  endLabel(last.net);
  formatSigned(last.ev, 1);
  formatSignedFixed(last.net / 100, 1);
  return points;
}

// The chart's labels: their classes, anchor and shift.
const CHART_LABELS: [string, string, string | null][] = [
  ["fill-text-muted text-[11px]", "end", "0.32em"],
  ["fill-text-muted text-[11px]", "middle", null],
  ["fill-text-muted text-[10px]", "start", null],
  ["text-[11px] font-medium", "start", "0.32em"],
];

/**
 * Lays out, out of sight, a few labels of the kinds the results chart writes,
 * and takes them away. The first labels of a chart in the window cost far more
 * to lay out than the next ones (their fonts are looked up for them): about
 * 40 ms of the chart's first drawing.
 */
export function layOutChartLabels(parent: HTMLElement = document.body): void {
  const svgNs = "http://www.w3.org/2000/svg";
  const host = document.createElement("div");
  host.setAttribute("aria-hidden", "true");
  Object.assign(host.style, { position: "fixed", left: "0", top: "0", visibility: "hidden", pointerEvents: "none" });
  const svg = document.createElementNS(svgNs, "svg");
  svg.setAttribute("width", "400");
  svg.setAttribute("height", "100");
  CHART_LABELS.forEach(([classes, anchor, dy], index) => {
    const text = document.createElementNS(svgNs, "text");
    text.setAttribute("class", classes);
    text.setAttribute("x", String(50 + index * 80));
    text.setAttribute("y", "50");
    text.setAttribute("text-anchor", anchor);
    if (dy !== null) text.setAttribute("dy", dy);
    text.textContent = "+1,234.5 Jan 2025";
    svg.appendChild(text);
  });
  host.appendChild(svg);
  parent.appendChild(host);
  void host.offsetHeight;
  host.remove();
}
