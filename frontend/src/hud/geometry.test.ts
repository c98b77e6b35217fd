// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  anchorToGap,
  barHome,
  controlsIn,
  freePanelRect,
  mirroredAt,
  nextSeatStep,
  reachesControlsBelow,
  seatWindowsCollide,
  type Rect,
  bottomSeatOf,
  defaultPlaces,
  hasPrecomputedPlaces,
  keptByPlacement,
  panelPlaces,
  panelRect,
  panelScale,
  placeOf,
  referenceDrawing,
  resolveOverlaps,
  screenSeatOf,
  seatModel,
  tableLookOf,
  tableRect,
  type ShownPanel,
} from "./geometry";

describe("the table rectangle", () => {
  it.each([
    // A Winamax window wide enough for its side panel: the frame loses 241 pixels.
    [{ width: 1200, height: 800 }, "winamax", { left: 5, top: 27 + (768 - 949 * (755 / 1015)) / 2, width: 949, height: 949 * (755 / 1015) }],
    // Too narrow for the side panel: the frame's height decides.
    [{ width: 1015, height: 755 }, "winamax", { left: 5 + (1005 - 723 * (1015 / 755)) / 2, top: 27, width: 723 * (1015 / 755), height: 723 }],
    // PokerStars at its own size fills the window.
    [{ width: 953, height: 657 }, "pokerstars", { left: 0, top: 0, width: 953, height: 953 / (792 / 546) }],
    // A tall PokerStars window: the table is centred vertically.
    [{ width: 800, height: 1000 }, "pokerstars", { left: 0, top: (1000 - 800 / (792 / 546)) / 2, width: 800, height: 800 / (792 / 546) }],
  ] as const)("of %o on %s", (area, look, expected) => {
    const rect = tableRect(area, look);
    for (const key of ["left", "top", "width", "height"] as const) expect(rect[key]).toBeCloseTo(expected[key], 1);
  });

  it("uses the Winamax model only on real Winamax tables", () => {
    expect(tableLookOf("winamax", false, false)).toBe("winamax");
    expect(tableLookOf("winamax", true, false)).toBe("pokerstars");
    expect(tableLookOf("winamax", true, true)).toBe("winamax");
    expect(tableLookOf("pokerstars", false, false)).toBe("pokerstars");
  });
});

describe("panels on the table", () => {
  it.each([
    [900, "m", 1],
    [2000, "m", 1.6],
    [1320, "m", 1.25],
    [2000, "xs", 1.6 * 0.65],
    [500, "xl", 1.5],
  ] as const)("a %s pixel table draws %s panels at %s", (width, size, scale) => {
    expect(panelScale({ width, height: width * 0.7 }, size)).toBeCloseTo(scale, 6);
  });

  it.each([
    [1, 6, 3, 5, 3],
    [3, 6, 3, 5, 5],
    [6, 6, 3, 0, 3],
    [2, 9, null, null, 1],
    [1, 6, 0, 4, 0], // no hero seat known: no turn
  ] as const)("seat %s of %s with the hero in seat %s shown at %s goes to place %s", (seat, size, hero, heroScreen, place) => {
    expect(screenSeatOf(seat, size, hero, heroScreen)).toBe(place);
  });

  it("keeps a panel inside the table and stores its centre as fractions", () => {
    const table = { width: 1000, height: 700 };
    expect(panelRect({ x: 0.99, y: 0.01 }, { width: 100, height: 50 }, table, 1)).toEqual({ left: 900, top: 0, width: 100, height: 50 });
    expect(panelRect({ x: 0.5, y: 0.5 }, { width: 2000, height: 50 }, table, 1).left).toBe(0);
    expect(placeOf({ left: 900, top: 0, width: 100, height: 50 }, table)).toEqual({ x: 0.95, y: 25 / 700 });
    expect(placeOf({ left: 0, top: 0, width: 10, height: 10 }, { width: 0, height: 0 })).toEqual({ x: 0.5, y: 0.5 });
  });

  it("uses a stored place only when it lies on the table", () => {
    const defaults = defaultPlaces(6, { width: 180, height: 110 }, "pokerstars");
    const places = panelPlaces(6, { width: 180, height: 110 }, { "0": { x: 1.2, y: 0.5 }, "1": { x: 0.3, y: 0.4 } }, "pokerstars");
    expect(places[0]).toEqual(defaults[0]);
    expect(places[1]).toEqual({ x: 0.3, y: 0.4 });
  });

  it("moves precomputed panel tops down by half a panel to their centres", () => {
    const places = defaultPlaces(9, { width: 180, height: 110 }, "pokerstars");
    expect(hasPrecomputedPlaces(9, "pokerstars")).toBe(true);
    expect(places[0].x).toBeCloseTo(0.656);
    expect(places[0].y).toBeCloseTo(0.164 + 110 / referenceDrawing("pokerstars").height / 2);
  });

  it.each([8, 10])("searches places at %s seats that keep the panels off the seats and each other", (size) => {
    const panel = { width: 155, height: 66 };
    expect(hasPrecomputedPlaces(size, "pokerstars")).toBe(false);
    const places = defaultPlaces(size, panel, "pokerstars");
    expect(places).toHaveLength(size);
    expect(keptByPlacement(size, panel, "pokerstars")).not.toBe("belowSeats");
    const drawing = referenceDrawing("pokerstars");
    const boxes = places.map((p) => ({ l: p.x * drawing.width - 77.5, r: p.x * drawing.width + 77.5, t: p.y * drawing.height - 33, b: p.y * drawing.height + 33 }));
    const seats = seatModel(size, "pokerstars").seats.map((s) => ({
      l: s.left * drawing.width, r: (s.left + s.width) * drawing.width, t: s.top * drawing.height, b: (s.top + s.height) * drawing.height,
    }));
    const hit = (a: (typeof boxes)[0], b: (typeof boxes)[0]) => a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
    for (const [i, a] of boxes.entries()) {
      expect(a.l).toBeGreaterThanOrEqual(-1e-6);
      expect(a.r).toBeLessThanOrEqual(drawing.width + 1e-6);
      for (const [j, b] of boxes.entries()) if (i !== j) expect(hit(a, b)).toBe(false);
      if (keptByPlacement(size, panel, "pokerstars") !== "nothing") for (const seat of seats) expect(hit(a, seat)).toBe(false);
    }
  });

  it("finds the user's own seat at the bottom", () => {
    expect(bottomSeatOf(6, "pokerstars")).toBe(2);
    expect(bottomSeatOf(9, "winamax")).toBe(4);
    expect(bottomSeatOf(8, "pokerstars")).toBe(3);
  });
});

describe("panels dropped on top of each other", () => {
  const table = { width: 1000, height: 700 };
  const rectOf = (panel: ShownPanel) => panelRect(panel.place, { width: 180, height: 110 }, table, 1);
  const panel = (seat: number, place: [number, number], stored: boolean, standard: [number, number], plate: [number, number]): ShownPanel => ({
    seat,
    place: { x: place[0], y: place[1] },
    stored,
    standard: { x: standard[0], y: standard[1] },
    plate: { x: plate[0], y: plate[1] },
  });

  it("send the one farther from its own seat back to its default place", () => {
    const places = resolveOverlaps(
      [panel(0, [0.5, 0.5], true, [0.8, 0.3], [0.45, 0.5]), panel(1, [0.52, 0.5], true, [0.2, 0.3], [0.1, 0.9])],
      rectOf,
      table,
    );
    expect(places.get(0)).toEqual({ x: 0.5, y: 0.5 });
    expect(places.get(1)).toEqual({ x: 0.2, y: 0.3 });
  });

  it("send back the one the user placed, and leave panels that overlap a little", () => {
    const places = resolveOverlaps(
      [panel(0, [0.5, 0.5], false, [0.5, 0.5], [0.5, 0.6]), panel(1, [0.51, 0.51], true, [0.2, 0.3], [0.5, 0.5]), panel(2, [0.66, 0.5], true, [0.9, 0.9], [0.6, 0.5])],
      rectOf,
      table,
    );
    expect(places.get(1)).toEqual({ x: 0.2, y: 0.3 });
    expect(places.get(2)).toEqual({ x: 0.66, y: 0.5 });
  });
});

describe("the HUD bar", () => {
  it("goes to the first free spot along the top", () => {
    const table = { width: 1000, height: 700 };
    expect(barHome([], { width: 214, height: 26 }, table)).toEqual({ x: 0.5, y: 0 });
    const middle = { left: 400, top: 0, width: 200, height: 80 };
    expect(barHome([middle], { width: 214, height: 26 }, table)).toEqual({ x: 0.8, y: 0 });
  });
});

describe("the Around the seat panels", () => {
  it("put the panel's hole on the seat's plate at any scale", () => {
    const table = { width: 1000, height: 700 };
    // A 300 × 180 panel whose hole's centre is 97 px from its left and 100 px from its top.
    const place = anchorToGap({ x: 0.5, y: 0.5 }, { width: 300, height: 180 }, { x: 97, y: 100 }, table, 1);
    const rect = freePanelRect(place, { width: 300, height: 180 }, table, 1);
    expect(rect.left + 97).toBeCloseTo(500);
    expect(rect.top + 100).toBeCloseTo(350);
    const scaled = anchorToGap({ x: 0.2, y: 0.8 }, { width: 300, height: 180 }, { x: 97, y: 100 }, table, 1.5);
    const big = freePanelRect(scaled, { width: 300, height: 180 }, table, 1.5);
    expect(big.left + 97 * 1.5).toBeCloseTo(200);
    expect(big.top + 100 * 1.5).toBeCloseTo(560);
  });

  it.each([
    [0.55, false],
    [0.56, true],
    [0.2, false],
    [0.9, true],
  ])("mirror a seat whose plate is at x %f: %s", (x, mirrored) => {
    expect(mirroredAt({ x, y: 0.5 })).toBe(mirrored);
  });

  const table = { width: 1000, height: 700 };
  const win = (left: number, top: number, width = 100, height = 50) => ({ left, top, width, height });
  it.each<[string, Rect[][], Rect[], boolean]>([
    ["apart, inside, off the controls", [[win(10, 10)], [win(300, 300)]], [win(0, 600, 400, 100)], false],
    ["touching edges only", [[win(10, 10)], [win(110, 10)]], [], false],
    ["windows of two panels overlapping", [[win(10, 10)], [win(100, 40)]], [], true],
    ["windows of one panel overlapping each other", [[win(10, 10), win(50, 20)]], [], false],
    ["past the right edge", [[win(950, 10)]], [], true],
    ["above the top", [[win(10, -5)]], [], true],
    ["on a control", [[win(10, 580)]], [win(0, 600, 400, 100)], true],
  ])("collide: %s", (_, panels, controls, collide) => {
    expect(seatWindowsCollide(panels, table, controls)).toBe(collide);
  });

  it("step from wide to narrow to bare, one step at a time, only while colliding", () => {
    expect(nextSeatStep("wide", false)).toBe("wide");
    expect(nextSeatStep("wide", true)).toBe("narrow");
    expect(nextSeatStep("narrow", true)).toBe("bare");
    expect(nextSeatStep("bare", true)).toBe("bare");
  });

  it("see a window below the hole reaching the controls or the table's bottom", () => {
    const controls = [win(0, 600, 400, 100)];
    expect(reachesControlsBelow(win(10, 560), 540, table, controls)).toBe(true);
    expect(reachesControlsBelow(win(500, 660), 640, table, controls)).toBe(true);
    expect(reachesControlsBelow(win(500, 560), 540, table, controls)).toBe(false);
    // A window above the hole's bottom never counts.
    expect(reachesControlsBelow(win(10, 500), 560, table, controls)).toBe(false);
  });

  it("put the 6-seat PokerStars controls in table pixels", () => {
    const controls = controlsIn(6, "pokerstars", { width: 953, height: 657 });
    expect(controls[0].width).toBeCloseTo(244);
    expect(controls[0].height).toBeCloseTo(32);
  });
});

describe("the default places of panels larger than the ones measured by hand", () => {
  it.each([
    [200, 70],
    [200, 80],
    [220, 80],
  ])("keep a %d x %d panel off the board and pot of a six-seat table, and apart", (width, height) => {
    const drawing = referenceDrawing("pokerstars");
    const model = seatModel(6, "pokerstars");
    const board = {
      l: model.board.left * drawing.width,
      t: model.board.top * drawing.height,
      r: (model.board.left + model.board.width) * drawing.width,
      b: (model.board.top + model.board.height) * drawing.height,
    };
    const boxes = panelPlaces(6, { width, height }, {}, "pokerstars").map((place) => ({
      l: place.x * drawing.width - width / 2,
      t: place.y * drawing.height - height / 2,
      r: place.x * drawing.width + width / 2,
      b: place.y * drawing.height + height / 2,
    }));
    const overlap = (a: typeof board, b: typeof board) => a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
    for (const [seat, panel] of boxes.entries()) {
      expect(overlap(panel, board), `seat ${seat}`).toBe(false);
      expect(panel.t >= 0 && panel.b <= drawing.height, `seat ${seat}`).toBe(true);
      for (const other of boxes.slice(seat + 1)) expect(overlap(panel, other)).toBe(false);
    }
  });
});
