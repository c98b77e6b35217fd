// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { chooseZone } from "../../frame/time/timeZone";
import {
  endLabelPlaces,
  handTicks,
  keptIndexes,
  linePath,
  monthMarkers,
  nearestPoint,
  rightMargin,
  tableRows,
  valueTicks,
  type ResultPoint,
} from "./chartData";
import { displayRow, displayRows, groupLabel, sortRows, type ReportGroup, type ReportGrouping } from "./reportRows";

const group = (key: string, hands: number, netBb = 0, extra: Partial<ReportGroup> = {}): ReportGroup => ({
  key,
  hands,
  net: 0,
  netBb,
  evBb: netBb,
  sawFlop: 0,
  showdowns: 0,
  wonAtShowdown: 0,
  ...extra,
});

const point = (hands: number, net: number, at: string | null = null): ResultPoint => ({
  hands,
  net,
  ev: net,
  showdown: 0,
  nonShowdown: net,
  at,
  session: null,
  evByPosition: [0, 0, 0, 0, 0, 0],
});

describe("report labels", () => {
  it.each<[ReportGrouping, string, string]>([
    ["stakes", "eur:5/10", "€0.05/€0.10"],
    ["stakes", "usd:100/200", "$1/$2"],
    ["stakes", "play:100/200", "100/200"],
    ["stakes", "eur:5", "eur:5"],
    ["tableSize", "2", "Heads-up"],
    ["tableSize", "6", "6-max"],
    ["hour", "23", "23:00–00:00"],
    ["hour", "9", "09:00–10:00"],
    ["weekday", "6", "Sun"],
    ["weekday", "7", "7"],
    ["sessionLength", "3", "After three hours"],
    ["preflopSpot", "stealCall", "Blind against a steal: called"],
    ["preflopSpot", "somethingNew", "somethingNew"],
    ["position", "utg1", "UTG+1"],
    ["tournamentFormat", "spin", "Spin & Go"],
    ["session", "42", "Session 42"],
    ["month", "2025-03", "Mar 2025"],
    ["holding", "AKs", "AKs"],
    ["day", "total", "Total"],
  ])("%s %s reads %s", (grouping, key, label) => {
    expect(groupLabel(grouping, key)).toBe(label);
  });

  it("gives a row without hands zero rates and a row without showdowns no won share", () => {
    const row = displayRow("position", group("btn", 0));
    expect([row.bbPer100, row.evBbPer100, row.sawFlop, row.wonAtShowdown]).toEqual([0, 0, 0, null]);
    const played = displayRow("position", group("co", 200, 10, { evBb: 4, sawFlop: 50, showdowns: 20, wonAtShowdown: 11 }));
    expect([played.bbPer100, played.evBbPer100, played.sawFlop, played.showdown, played.wonAtShowdown]).toEqual([5, 2, 0.25, 0.1, 0.55]);
  });
});

describe("group order and column sorts", () => {
  const keys = (grouping: ReportGrouping, list: string[]) => displayRows(grouping, list.map((key) => group(key, 1))).map((row) => row.key);

  it.each<[ReportGrouping, string[], string[]]>([
    ["position", ["bb", "btn", "utg", "odd", "mp"], ["odd", "utg", "mp", "btn", "bb"]],
    ["stakes", ["eur:5/10", "eur:25/50", "eur:10/25", "eur:20/25"], ["eur:25/50", "eur:20/25", "eur:10/25", "eur:5/10"]],
    ["tableSize", ["2", "9", "6"], ["9", "6", "2"]],
    ["month", ["2024-11", "2025-02", "2024-12"], ["2025-02", "2024-12", "2024-11"]],
    ["holding", ["AKo", "22", "AKs", "AA", "KQs", "A2o"], ["AA", "22", "AKs", "AKo", "A2o", "KQs"]],
    ["hour", ["10", "2", "23"], ["2", "10", "23"]],
    ["preflopSpot", ["squeeze", "open", "mystery"], ["mystery", "open", "squeeze"]],
    ["tournamentFormat", ["other", "mtt", "spin", "sng"], ["spin", "sng", "mtt", "other"]],
    ["session", ["3", "12", "7"], ["12", "7", "3"]],
  ])("orders %s groups", (grouping, given, expected) => {
    expect(keys(grouping, given)).toEqual(expected);
  });

  it("keeps group order among equal values and while the EV figures are not ready", () => {
    const rows = displayRows("position", [group("bb", 10, 5), group("utg", 10, 1), group("co", 30, 2)]);
    expect(sortRows(rows, "hands", true, true).map((row) => row.key)).toEqual(["co", "utg", "bb"]);
    expect(sortRows(rows, "hands", false, true).map((row) => row.key)).toEqual(["utg", "bb", "co"]);
    expect(sortRows(rows, "evBbPer100", true, false).map((row) => row.key)).toEqual(["utg", "co", "bb"]);
    expect(sortRows(rows, "evBbPer100", true, true).map((row) => row.key)).toEqual(["bb", "utg", "co"]);
  });
});

describe("the results chart's shaping", () => {
  it("keeps each pixel column's first, lowest, highest and last point", () => {
    // 1,000 points over 10 columns: column 0 holds indexes 0 to 99.
    const hands = Array.from({ length: 1000 }, (_, index) => index);
    const values = hands.map((index) => (index === 37 ? -50 : index === 64 ? 80 : 0));
    const kept = keptIndexes(hands, values, 10);
    expect(kept.slice(0, 4)).toEqual([0, 37, 64, 99]);
    expect(kept.length).toBeLessThanOrEqual(40);
    expect(kept[kept.length - 1]).toBe(999);
    expect([...kept].sort((a, b) => a - b)).toEqual(kept);
  });

  it("keeps every point of a curve narrower than its width", () => {
    expect(keptIndexes([0, 1, 2, 3, 4], [0, 1, 0, 1, 0], 800)).toEqual([0, 1, 2, 3, 4]);
  });

  it("draws a million points as one path of at most four points per column, with the extremes", () => {
    const count = 1_000_000;
    const points: ResultPoint[] = new Array(count);
    let net = 0;
    for (let index = 0; index < count; index++) {
      net += Math.sin(index) * 3;
      points[index] = point(index, index === 500_000 ? -1e6 : net);
    }
    const ticks = valueTicks(points, ["net"]);
    expect(ticks[0]).toBeLessThanOrEqual(-1e6);
    const path = linePath(points, "net", (hands) => hands / 1000, (value) => value, 1000);
    const drawn = path.split(/[ML]/).filter((part) => part !== "");
    expect(drawn.length).toBeLessThanOrEqual(4000);
    expect(drawn.some((pair) => pair.endsWith(",-1000000.0"))).toBe(true);
  });

  it("scales all-zero points up to 1, and the hands axis in at most six whole ticks", () => {
    const ticks = valueTicks([point(0, 0), point(1, 0)], ["net"]);
    expect(ticks[0]).toBe(0);
    expect(ticks[ticks.length - 1]).toBeGreaterThanOrEqual(1);
    for (const [first, last] of [[0, 7], [0, 1234], [0, 999_999], [10, 13]]) {
      const list = handTicks(first, last);
      expect(list.length).toBeLessThanOrEqual(6);
      expect(list.every((tick) => Number.isInteger(tick) && tick >= first && tick <= last)).toBe(true);
    }
  });

  it("widens the right margin for long end labels and keeps end labels 16 px apart", () => {
    expect(rightMargin(["+1 Result"])).toBe(92);
    expect(rightMargin(["-12,345.6 No showdown on a long name"])).toBeGreaterThan(92);
    expect(endLabelPlaces([{ line: "net", y: 100 }, { line: "ev", y: 104 }, { line: "showdown", y: 300 }]).map((end) => end.y)).toEqual([100, 116, 300]);
  });

  it("picks the point nearest in hands", () => {
    const points = [point(0, 0), point(10, 0), point(20, 0)];
    expect([nearestPoint(points, -5), nearestPoint(points, 4), nearestPoint(points, 6), nearestPoint(points, 99)]).toEqual([0, 0, 1, 2]);
  });
});

describe("month markers and the table view", () => {
  chooseZone("UTC");
  const x = (hands: number) => 52 + hands * 100;

  it("gives points within one month one marker at the left edge, and the table that month and the last hand", () => {
    const points = [point(0, 0), point(1, 2, "2025-03-01T10:00:00.000Z"), point(2, 3, "2025-03-20T10:00:00.000Z")];
    expect(monthMarkers(points, x, 52, "UTC")).toEqual([{ index: 1, x: 52, label: "Mar 2025", edge: true }]);
    expect(tableRows(points, "UTC").map((row) => [row.label, row.point.hands])).toEqual([["Mar 2025", 1], [null, 2]]);
  });

  it("stands a marker at the point before the month's first, writes the year only when it changes, and thins crowded months", () => {
    const points = [
      point(0, 0),
      point(1, 0, "2024-12-30T10:00:00.000Z"),
      point(2, 0, "2025-01-03T10:00:00.000Z"),
      point(3, 0, "2025-02-03T10:00:00.000Z"),
    ];
    expect(monthMarkers(points, x, 52, "UTC").map((marker) => [marker.x, marker.label])).toEqual([
      [52, "Dec 2024"],
      [152, "Jan 2025"],
      [252, "Feb"],
    ]);
    const close = (hands: number) => 52 + hands * 30;
    // Months 30 px apart: every second month counted from January.
    expect(monthMarkers(points, close, 52, "UTC").map((marker) => marker.label)).toEqual(["Jan 2025"]);
    expect(tableRows(points, "UTC").map((row) => row.label)).toEqual(["Dec 2024", "Jan 2025", "Feb", null]);
  });

  it("reads a month in the user's time zone", () => {
    const points = [point(0, 0), point(1, 0, "2025-02-28T23:30:00.000Z"), point(2, 0, "2025-03-01T12:00:00.000Z")];
    expect(tableRows(points, "Europe/Paris").map((row) => row.label)).toEqual(["Mar 2025", null]);
    expect(tableRows(points, "UTC").map((row) => row.label)).toEqual(["Feb 2025", "Mar", null]);
  });
});
