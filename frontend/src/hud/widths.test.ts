// @vitest-environment node
import { describe, expect, it } from "vitest";
import { arrangementsOf, chosenStop, defaultStop, panelLayout, snapWidth, stepStop, stopEm, stopsFrom, type WidthStop } from "./widths";
import type { PanelFormat } from "./look";

describe("the arrangements measured for a format", () => {
  it.each<[PanelFormat, number, [number, number][]]>([
    // Column counts 2..min(n, 14) that give a new row count.
    ["extended", 6, [[2, 3], [3, 2], [6, 1]]],
    ["tiles", 7, [[2, 4], [3, 3], [4, 2], [7, 1]]],
    ["extended", 1, [[1, 1]]],
    ["extended", 20, [[2, 10], [3, 7], [4, 5], [5, 4], [7, 3], [10, 2]]],
    // Compact: at most half the statistics (rounded up) rows.
    ["compact", 6, [[6, 1], [3, 2], [2, 3]]],
    ["compact", 5, [[5, 1], [3, 2], [2, 3]]],
    // One-line grids: the name cell (and for cells the hand count) take a place too.
    ["chips", 3, [[4, 1], [2, 2], [1, 4]]],
    ["cells", 2, [[4, 1], [2, 2], [1, 4]]],
    ["strip", 6, []],
    ["seatTarsk", 6, []],
  ])("%s with %i statistics", (format, count, expected) => {
    expect(arrangementsOf(format, count).map((a) => [a.perRow, a.rows])).toEqual(expected);
  });
});

const stop = (perRow: number, rows: number, width: number): WidthStop => ({ perRow, rows, width });

describe("the stops of measured arrangements", () => {
  it("sorts by width, drops arrangements that save no row and stops within half a pixel of the next", () => {
    expect(stopsFrom([stop(6, 1, 220), stop(2, 3, 100), stop(3, 2, 130)])).toEqual([stop(2, 3, 100), stop(3, 2, 130), stop(6, 1, 220)]);
    // A wider arrangement with as many rows is no stop.
    expect(stopsFrom([stop(2, 3, 100), stop(3, 3, 120), stop(4, 2, 150)])).toEqual([stop(2, 3, 100), stop(4, 2, 150)]);
    // Within half a pixel the wider one (fewer rows) stays.
    expect(stopsFrom([stop(2, 3, 100), stop(3, 2, 100.4), stop(6, 1, 220)])).toEqual([stop(3, 2, 100.4), stop(6, 1, 220)]);
    expect(stopsFrom([stop(2, 3, 100), stop(3, 2, 101), stop(6, 1, 220)])).toHaveLength(3);
    // Nothing measured (no layout): no stops.
    expect(stopsFrom([stop(2, 3, 0), stop(3, 2, 0)])).toEqual([]);
  });
});

describe("the stop a width snaps to", () => {
  const stops = [stop(2, 3, 100), stop(3, 2, 130), stop(6, 1, 220)];
  it.each<[number, number]>([
    [100 / 16, 100],
    [129.6 / 16, 130], // half a pixel short still reaches the stop
    [129 / 16, 100],
    [200 / 16, 130],
    [2, 100], // clamped to the narrowest
    [120, 220], // clamped to the widest
  ])("%f em snaps to %i px", (em, width) => {
    expect(snapWidth(stops, em)?.width).toBe(width);
  });

  it("has none without stops", () => {
    expect(snapWidth([], 10)).toBeNull();
    expect(chosenStop("extended", [], 10)).toBeNull();
  });

  it("takes the stored width, else the built-in one, else the format's default", () => {
    expect(chosenStop("extended", stops, 220 / 16, 100 / 16)?.width).toBe(220);
    expect(chosenStop("extended", stops, undefined, 100 / 16)?.width).toBe(100);
    expect(chosenStop("extended", stops, undefined)?.width).toBe(130);
  });

  it.each<[PanelFormat, WidthStop[], number]>([
    // Extended and tiles: the widest with at most three columns.
    ["extended", [stop(2, 3, 100), stop(3, 2, 130), stop(6, 1, 220)], 130],
    ["tiles", [stop(4, 2, 150), stop(7, 1, 260)], 150],
    // Compact: the narrowest with at most two rows.
    ["compact", [stop(2, 3, 60), stop(3, 2, 80), stop(6, 1, 150)], 80],
    // Columns, cells and chips: the widest one-row stop, else the widest.
    ["chips", [stop(1, 4, 50), stop(2, 2, 90), stop(4, 1, 170)], 170],
    ["columns", [stop(1, 4, 50), stop(2, 2, 90)], 90],
  ])("%s by default", (format, list, width) => {
    expect(defaultStop(format, list)?.width).toBe(width);
  });

  it("steps one stop narrower or wider and stays at the ends; em to three decimals", () => {
    expect(stepStop(stops, stops[1], 1)).toEqual(stops[2]);
    expect(stepStop(stops, stops[1], -1)).toEqual(stops[0]);
    expect(stepStop(stops, stops[2], 1)).toEqual(stops[2]);
    expect(stepStop(stops, null, 1)).toEqual(stops[2]);
    expect(stopEm(stop(3, 2, 109.55))).toBe(6.847);
  });
});

describe("the layout drawn", () => {
  const stops = [stop(2, 3, 100), stop(3, 2, 130), stop(6, 1, 220)];
  it.each<[PanelFormat, number, number | undefined, [number, number, number | undefined] | null]>([
    // Without a width: the default arrangement at natural width, known before measuring.
    ["extended", 6, undefined, [3, 2, undefined]],
    ["extended", 2, undefined, [2, 1, undefined]],
    ["compact", 7, undefined, [4, 2, undefined]],
    ["chips", 6, undefined, [7, 1, undefined]],
    ["cells", 6, undefined, [8, 1, undefined]],
    // With one: the stop it snaps to, at least that wide.
    ["extended", 6, 200 / 16, [3, 2, 130]],
    ["extended", 6, 100, [6, 1, 220]],
    ["strip", 6, 10, null],
  ])("%s with %i statistics and width %s em", (format, count, em, expected) => {
    const layout = panelLayout(format, count, stops, em);
    expect(layout === null ? null : [layout.perRow, layout.rows, layout.width]).toEqual(expected);
  });

  it("draws the default arrangement while a stored width has no stops measured yet", () => {
    expect(panelLayout("extended", 6, [], 13.75)).toEqual({ perRow: 3, rows: 2 });
  });
});
