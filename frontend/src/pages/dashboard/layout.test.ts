// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { addWidget, columnLimits, columnWidth, compact, defaultLayout, defaultPlaces, firstFrameWidgets, fitPlace, placesOfOldLayout, readLayout, rowsFor, widgetRows } from "./layout";

describe("reading the stored layout", () => {
  it.each([null, 3, "x", []])("gives the default layout for %j", (stored) => {
    expect(readLayout(stored)).toEqual(defaultLayout());
  });

  it("drops unknown, repeated and out-of-range entries", () => {
    const layout = readLayout({
      places: [
        { widget: "recent", x: 0, y: 0, w: 16 },
        { widget: "recent", x: 0, y: 1, w: 8 },
        { widget: "nothing", x: 0, y: 1, w: 8 },
        { widget: "records", x: 20, y: 1, w: 8 },
        { widget: "calendar", x: 16, y: 0, w: 8, h: 0 },
        { widget: "today", x: 16, y: 0, w: 8, h: 12 },
      ],
      introduced: ["betaFeedback"],
    });
    expect(layout.places).toEqual([
      { widget: "recent", x: 0, y: 0, w: 16 },
      { widget: "today", x: 16, y: 0, w: 8, h: 12 },
    ]);
  });

  it("places an introduced widget once, at the end of the first row with 6 free columns", () => {
    const stored = { places: [{ widget: "keyNumbers", x: 0, y: 0, w: 24 }, { widget: "recent", x: 0, y: 1, w: 16 }] };
    const layout = readLayout(stored);
    expect(layout.places).toContainEqual({ widget: "betaFeedback", x: 16, y: 1, w: 8 });
    expect(layout.introduced).toEqual(["betaFeedback"]);
    // Removed later, it stays away.
    expect(readLayout({ places: [stored.places[1]], introduced: ["betaFeedback"] }).places).toHaveLength(1);
  });

  it("puts an introduced widget below the first wide widget, or in a new bottom row", () => {
    const full = readLayout({ places: [{ widget: "keyNumbers", x: 0, y: 0, w: 24 }, { widget: "recent", x: 0, y: 1, w: 12 }, { widget: "records", x: 12, y: 1, w: 12 }, { widget: "calendar", x: 0, y: 2, w: 24 }] });
    expect(full.places).toContainEqual({ widget: "betaFeedback", x: 16, y: 2, w: 8 });
    expect(full.places).toContainEqual({ widget: "calendar", x: 0, y: 3, w: 24 });
    const wide = readLayout({ places: [{ widget: "keyNumbers", x: 0, y: 0, w: 24 }] });
    expect(wide.places).toContainEqual({ widget: "betaFeedback", x: 16, y: 1, w: 8 });
  });

  it("turns an older layout of rows and columns into places, remainders to the largest shares", () => {
    const old = {
      kind: "column",
      children: [
        { kind: "row", children: [{ widget: "resultsGraph", size: 2 }, { widget: "calendar", size: 1 }] },
        { kind: "row", children: [{ widget: "recent", size: 1 }, { widget: "records", size: 1 }, { widget: "today", size: 1.2 }] },
        { widget: "keyNumbers", size: 1 },
      ],
    };
    expect(placesOfOldLayout(old)).toEqual([
      { widget: "resultsGraph", x: 0, y: 0, w: 16 },
      { widget: "calendar", x: 16, y: 0, w: 8 },
      { widget: "recent", x: 0, y: 1, w: 8 },
      { widget: "records", x: 8, y: 1, w: 7 },
      { widget: "today", x: 15, y: 1, w: 9 },
      { widget: "keyNumbers", x: 0, y: 2, w: 24 },
    ]);
    expect(readLayout(old).places[0]).toEqual({ widget: "resultsGraph", x: 0, y: 0, w: 16 });
  });

  it("keeps only valid widget settings", () => {
    const layout = readLayout({
      places: [],
      introduced: ["betaFeedback"],
      widgets: { statGauges: { stats: ["vpip", "vpip", 3, "pfr"], seats: 11 }, counted: { recent: { sites: ["ggpoker", "pokerstars", "x"] }, nope: { sites: ["pokerstars"] } } },
    });
    expect(layout.widgets).toEqual({ statGauges: { stats: ["vpip", "pfr"] }, counted: { recent: { sites: ["pokerstars", "ggpoker"] } } });
  });
});

describe("the board's rules", () => {
  it("sizes columns and rows as the grid draws them", () => {
    expect(columnWidth(1328)).toBe(40);
    expect(rowsFor(24)).toBe(1);
    expect(rowsFor(25)).toBe(2);
    expect(rowsFor(64)).toBe(2);
  });

  it("keeps widths inside the widget's limits in columns, never cutting a stored width", () => {
    // 34 rem = 544 px; columns of 40 px with 16 px gaps: ceil(560 / 56) = 10.
    expect(columnLimits("recent", 40, 16)).toEqual({ min: 10, max: 24 });
    // 40 rem max: floor(656 / 56) = 11, but a stored 14 stays.
    expect(columnLimits("resultsBy", 40, 8)).toEqual({ min: 8, max: 11 });
    expect(columnLimits("resultsBy", 40, 14)).toEqual({ min: 8, max: 14 });
    expect(fitPlace({ widget: "recent", x: 20, y: 0, w: 4 }, { min: 10, max: 24 })).toEqual({ widget: "recent", x: 14, y: 0, w: 10 });
  });

  it("gives a widget its content's rows or its stored height, within its max height", () => {
    expect(widgetRows("records", 6, undefined)).toBe(6);
    expect(widgetRows("records", 6, 9)).toBe(9);
    // 40 rem = 640 px: floor(656 / 40) = 16 rows at most, never under the content.
    expect(widgetRows("resultsGraph", 6, 30)).toBe(16);
    expect(widgetRows("resultsGraph", 20, 30)).toBe(20);
  });

  it("compacts upward, each widget above nothing it does not overlap", () => {
    const boxes = compact([
      { widget: "keyNumbers", x: 0, y: 0, w: 24, h: 3 },
      { widget: "recent", x: 0, y: 5, w: 16, h: 8 },
      { widget: "calendar", x: 16, y: 9, w: 8, h: 4 },
      { widget: "records", x: 16, y: 20, w: 8, h: 2 },
    ]);
    expect(boxes.map((box) => [box.widget, box.y])).toEqual([
      ["keyNumbers", 0],
      ["recent", 3],
      ["calendar", 3],
      ["records", 7],
    ]);
  });

  it("adds a widget in a new bottom row with its width when added", () => {
    const places = addWidget(defaultLayout().places.filter((entry) => entry.widget !== "keyNumbers"), "keyNumbers");
    expect(places.at(-1)).toEqual({ widget: "keyNumbers", x: 0, y: 4, w: 24 });
  });
});

describe("the board's first frame", () => {
  it.each<[string, Parameters<typeof firstFrameWidgets>[0], string[]]>([
    ["draws the key numbers of the default layout alone", defaultPlaces(), ["keyNumbers"]],
    [
      "draws every widget of the top row",
      [
        { widget: "recent", x: 0, y: 2, w: 16 },
        { widget: "calendar", x: 16, y: 1, w: 8 },
        { widget: "records", x: 0, y: 1, w: 16 },
      ],
      ["calendar", "records"],
    ],
    ["draws nothing on an empty board", [], []],
  ])("%s", (_case, places, widgets) => {
    expect([...firstFrameWidgets(places)].sort()).toEqual(widgets);
  });
});
