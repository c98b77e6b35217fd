// Where things are on a poker table drawn in an overlay window: the table's
// rectangle inside the window, the seats, bets, board and the client's own
// controls, the default place of every HUD panel (measured by hand for the
// common tables, searched for the others), the panels' scale, the mapping of
// seat numbers to places on the screen and the HUD bar's place. Pure
// computation; places are kept as fractions of the table so that they survive
// any window size.
import { memoStore } from "../frame/stores/stores";

/** A rectangle in pixels (or, in models, in fractions of the reference window). */
export interface Rect {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** A point of the table as fractions of its width and height. */
export interface Fraction {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export type TableLook = "pokerstars" | "winamax";
export type PanelSizeKey = "xs" | "s" | "m" | "l" | "xl";

const PANEL_SIZE_FACTORS: Record<PanelSizeKey, number> = { xs: 0.65, s: 0.8, m: 1, l: 1.25, xl: 1.5 };

const PS_WINDOW = { width: 953, height: 657 };
const PS_ASPECT = 792 / 546;
const WM_WINDOW = { width: 1015, height: 755 };
const WM_ASPECT = 1015 / 755;
const REFERENCE_WIDTH = 1056;
const WM_TITLE = 27;
const WM_BORDER = 5;
const WM_SIDE_PANEL = 241;

/** The reference drawing in which panel sizes and placement are reckoned. */
export function referenceDrawing(look: TableLook): Size {
  return look === "winamax"
    ? { width: REFERENCE_WIDTH, height: REFERENCE_WIDTH / WM_ASPECT }
    : { width: REFERENCE_WIDTH, height: REFERENCE_WIDTH / PS_ASPECT };
}

/** Winamax tables use their own model, except the simulator's, which draws a PokerStars-like table. */
export function tableLookOf(site: string, simulated: boolean, lab: boolean): TableLook {
  return site === "winamax" && !(simulated && !lab) ? "winamax" : "pokerstars";
}

/** The rectangle of the drawn table inside the overlay's drawing area. */
export function tableRect(area: Size, look: TableLook): Rect {
  let frame: Rect = { left: 0, top: 0, width: area.width, height: area.height };
  if (look === "winamax") {
    const height = area.height - WM_TITLE - WM_BORDER;
    let width = area.width - 2 * WM_BORDER;
    if (height > 0 && width - height * WM_ASPECT > WM_SIDE_PANEL / 2) width -= WM_SIDE_PANEL;
    frame = { left: WM_BORDER, top: WM_TITLE, width: Math.max(0, width), height: Math.max(0, height) };
  }
  const aspect = look === "winamax" ? WM_ASPECT : PS_ASPECT;
  const width = Math.max(0, Math.min(frame.width, frame.height * aspect));
  const height = width / aspect;
  return {
    left: frame.left + (frame.width - width) / 2,
    top: frame.top + (frame.height - height) / 2,
    width,
    height,
  };
}

// ---------------------------------------------------------------------------
// Table models

/** A table as fractions of its reference window. */
export interface SeatModel {
  seats: Rect[];
  plates: Fraction[];
  bets: Rect[];
  felt: Rect;
  board: Rect;
  controls: Rect[];
  measured: boolean;
}

function fromEdges(window: Size, [left, top, right, bottom]: readonly number[]): Rect {
  return { left: left / window.width, top: top / window.height, width: (right - left) / window.width, height: (bottom - top) / window.height };
}

function centreOf(rect: Rect): Fraction {
  return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

const PS_CONTROLS = [
  [0, 0, 244, 32],
  [0, 45, 115, 66],
  [0, 62, 45, 96],
  [0, 436, 250, 524],
  [0, 524, 446, 657],
  [478, 519, 953, 657],
].map((edges) => fromEdges(PS_WINDOW, edges));
const PS_FELT = fromEdges(PS_WINDOW, [164, 141, 786, 419]);
const PS_BOARD = fromEdges(PS_WINDOW, [314, 190, 640, 345]);
const SEAT_UP = 43;
const SEAT_TALLER = 47;

/** A name plate's seat area: the plate with the cards above it. */
function seatAreaOfPlate(plate: readonly number[], extraRight = 0): Rect {
  const [left, top, right, bottom] = plate;
  return fromEdges(PS_WINDOW, [left, top - SEAT_UP, right + extraRight, bottom - SEAT_UP + SEAT_TALLER]);
}

function pokerstarsSix(): SeatModel {
  const plates = [
    [709, 124, 904, 182],
    [740, 329, 933, 387],
    [378, 450, 573, 507],
    [20, 329, 213, 387],
    [49, 124, 244, 182],
    [381, 61, 574, 119],
  ];
  const bets = [
    [572, 168, 712, 200],
    [572, 322, 740, 358],
    [400, 360, 572, 394],
    [214, 322, 382, 358],
    [224, 184, 382, 216],
    [410, 120, 582, 156],
  ];
  return {
    seats: plates.map((plate, index) => seatAreaOfPlate(plate, index === 2 ? 36 : 0)),
    plates: plates.map((plate) => centreOf(fromEdges(PS_WINDOW, plate))),
    bets: bets.map((edges) => fromEdges(PS_WINDOW, edges)),
    felt: PS_FELT,
    board: PS_BOARD,
    controls: PS_CONTROLS,
    measured: true,
  };
}

// Winamax seats: plate centre x, y and bet centre x, y, seat 0 first.
const WINAMAX_SEATS: Record<number, readonly (readonly [number, number, number, number])[]> = {
  3: [[861, 172, 746, 223], [508, 571, 508, 453], [156, 172, 271, 223]],
  5: [[741, 116, 661, 208], [886, 449, 756, 409], [508, 571, 508, 453], [130, 449, 260, 409], [275, 116, 355, 208]],
  6: [[860, 173, 746, 223], [860, 514, 721, 438], [508, 571, 508, 453], [156, 514, 295, 438], [156, 173, 270, 223], [508, 116, 508, 208]],
  8: [
    [800, 116, 695, 208], [902, 344, 778, 328], [800, 571, 695, 453], [508, 571, 508, 453],
    [215, 571, 320, 453], [113, 344, 238, 328], [215, 116, 320, 208], [508, 116, 508, 208],
  ],
  9: [
    [638, 116, 596, 208], [860, 173, 746, 223], [898, 403, 774, 378], [767, 571, 685, 453], [508, 571, 508, 453],
    [248, 571, 330, 453], [118, 403, 242, 378], [156, 173, 270, 223], [378, 116, 420, 208],
  ],
};

function winamaxModel(size: number): SeatModel {
  const seats = WINAMAX_SEATS[size];
  const lowest = Math.max(...seats.map((seat) => seat[1]));
  return {
    seats: seats.map(([x, y]) =>
      x === 508 && y === lowest ? fromEdges(WM_WINDOW, [x - 127, y - 78, x + 73, y + 72]) : fromEdges(WM_WINDOW, [x - 95, y - 78, x + 73, y + 46]),
    ),
    plates: seats.map(([x, y]) => centreOf(fromEdges(WM_WINDOW, [x - 95, y - 14, x + 95, y + 46]))),
    bets: seats.map(([, , bx, by]) => fromEdges(WM_WINDOW, [bx - 50, by - 40, bx + 50, by + 40])),
    felt: fromEdges(WM_WINDOW, [140, 150, 880, 525]),
    board: fromEdges(WM_WINDOW, [295, 245, 720, 425]),
    controls: [
      [0, 0, 1015, 20],
      [880, 20, 1015, 58],
      [0, 622, 100, 642],
      [0, 676, 132, 755],
      [203, 641, 815, 755],
      [858, 676, 1015, 755],
    ].map((edges) => fromEdges(WM_WINDOW, edges)),
    measured: true,
  };
}

/** The seats of a table of each size as points of a unit box, clockwise from the user's at the bottom; the replay table places its seats by them too. */
export const SEAT_POINTS: Record<number, readonly (readonly [number, number])[]> = {
  2: [[0.5, 1], [0.5, 0]],
  3: [[0.5, 1], [0.03, 0.19], [0.97, 0.19]],
  4: [[0.5, 1], [0, 0.42], [0.5, 0], [1, 0.42]],
  5: [[0.5, 1], [0, 0.51], [0.32, 0], [0.68, 0], [1, 0.51]],
  6: [[0.5, 1], [0.03, 0.7], [0.03, 0.2], [0.5, 0], [0.97, 0.2], [0.97, 0.7]],
  7: [[0.5, 1], [0.15, 0.79], [0, 0.42], [0.22, 0.09], [0.78, 0.09], [1, 0.42], [0.85, 0.79]],
  8: [[0.5, 1], [0.15, 0.8], [0, 0.45], [0.15, 0.09], [0.5, 0], [0.85, 0.09], [1, 0.45], [0.85, 0.8]],
  9: [[0.5, 1], [0.15, 0.87], [0, 0.52], [0.07, 0.18], [0.31, 0], [0.69, 0], [0.93, 0.18], [1, 0.52], [0.85, 0.87]],
  10: [
    [0.5, 1], [0.16, 0.9], [0.02, 0.66], [0.02, 0.36], [0.14, 0.08], [0.5, 0], [0.86, 0.08], [0.98, 0.36], [0.98, 0.66], [0.84, 0.9],
  ],
};

const PLATE = { width: 194, height: 58 };

/** Plate centres of the computed model, ordered clockwise from straight up (straight up last). */
function computedPlates(size: number): Fraction[] {
  const felt = PS_FELT;
  const centre = centreOf(felt);
  const k = (PLATE.width / 2 + 8) / PS_WINDOW.width;
  let points: Fraction[];
  const row = SEAT_POINTS[size];
  if (row) {
    points = row.map(([px, py]) => ({
      x: Math.min(1 - k, Math.max(k, felt.left + felt.width * (0.5 + (px - 0.5) * 1.25))),
      y: felt.top + felt.height * (0.5 + (py - 0.5) * 1.4),
    }));
  } else {
    points = Array.from({ length: size }, (_, r) => {
      const angle = (2 * Math.PI * (r + 1)) / size;
      return { x: centre.x + 0.385 * Math.sin(angle), y: centre.y - 0.296 * Math.cos(angle) };
    });
  }
  const turn = (point: Fraction) => {
    // Clockwise from straight up on a screen whose y grows downwards.
    let angle = Math.atan2(point.x - centre.x, centre.y - point.y);
    if (angle <= 0) angle += 2 * Math.PI;
    return angle;
  };
  return [...points].sort((a, b) => turn(a) - turn(b));
}

function computedModel(size: number): SeatModel {
  const plates = computedPlates(size);
  const felt = centreOf(PS_FELT);
  const w = PLATE.width / PS_WINDOW.width;
  const h = PLATE.height / PS_WINDOW.height;
  return {
    seats: plates.map((plate) => ({
      left: plate.x - w / 2,
      top: plate.y - h / 2 - SEAT_UP / PS_WINDOW.height,
      width: w,
      height: h + SEAT_TALLER / PS_WINDOW.height,
    })),
    plates,
    bets: plates.map((plate) => {
      const x = plate.x + (felt.x - plate.x) * 0.4;
      const y = plate.y + (felt.y - plate.y) * 0.4;
      return { left: x - 0.17 / 2, top: y - 0.052 / 2, width: 0.17, height: 0.052 };
    }),
    felt: PS_FELT,
    board: PS_BOARD,
    controls: PS_CONTROLS,
    measured: false,
  };
}

const models = memoStore.cache<string, SeatModel>("table models");

/** The table model of a size and look, as fractions of the table. */
export function seatModel(size: number, look: TableLook): SeatModel {
  const key = `${look} ${size}`;
  return models.get(key, () => {
    if (look === "winamax" && WINAMAX_SEATS[size]) return winamaxModel(size);
    if (size === 6) return pokerstarsSix();
    return computedModel(size);
  });
}

/** The plate centres of a size and look. */
export function platePoints(size: number, look: TableLook): Fraction[] {
  return seatModel(size, look).plates;
}

/** The index of the lowest name plate; among equal heights the one nearest the middle. */
export function bottomSeatOf(size: number, look: TableLook): number {
  const plates = platePoints(size, look);
  let best = 0;
  plates.forEach((plate, index) => {
    const current = plates[best];
    if (plate.y > current.y + 1e-9 || (Math.abs(plate.y - current.y) <= 1e-9 && Math.abs(plate.x - 0.5) < Math.abs(current.x - 0.5))) best = index;
  });
  return best;
}

/** The 0-based place on the screen of a 1-based seat number, turned so the hero sits where chosen. */
export function screenSeatOf(seat: number, size: number, heroSeat: number | null, heroScreenSeat: number | null): number {
  const shift = heroSeat !== null && heroSeat > 0 && heroScreenSeat !== null ? heroScreenSeat - (heroSeat - 1) : 0;
  return (((seat - 1 + shift) % size) + size) % size;
}

/** The size of a name plate in a table rectangle. */
export function plateSize(table: Size): Size {
  return { width: (table.width * PLATE.width) / PS_WINDOW.width, height: (table.height * PLATE.height) / PS_WINDOW.height };
}

// ---------------------------------------------------------------------------
// Panels

/** The scale of every panel: the table's width against the reference drawing, kept within 1..1.6, times the size factor. */
export function panelScale(table: Size, size: PanelSizeKey): number {
  return Math.min(1.6, Math.max(1, table.width / REFERENCE_WIDTH)) * PANEL_SIZE_FACTORS[size];
}

/** The panel's rectangle (relative to the table rectangle) for its centre place, kept inside the table. */
export function panelRect(place: Fraction, measured: Size, table: Size, scale: number): Rect {
  const width = measured.width * scale;
  const height = measured.height * scale;
  const clamp = (value: number, span: number, room: number) => (span >= room ? 0 : Math.min(room - span, Math.max(0, value)));
  return {
    left: clamp(place.x * table.width - width / 2, width, table.width),
    top: clamp(place.y * table.height - height / 2, height, table.height),
    width,
    height,
  };
}

/** The place to store for a panel dropped at a rectangle (relative to the table). */
export function placeOf(rect: Rect, table: Size): Fraction {
  if (table.width <= 0 || table.height <= 0) return { x: 0.5, y: 0.5 };
  const clamp = (value: number) => Math.min(1, Math.max(0, value));
  return { x: clamp((rect.left + rect.width / 2) / table.width), y: clamp((rect.top + rect.height / 2) / table.height) };
}

export function isFraction(value: unknown): value is Fraction {
  if (typeof value !== "object" || value === null) return false;
  const { x, y } = value as Record<string, unknown>;
  return typeof x === "number" && typeof y === "number" && x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

// Panel tops, as fractions of the reference drawing, seat 0 first.
const PRECOMPUTED: Record<string, readonly (readonly [number, number])[]> = {
  "pokerstars 2": [[0.506, 0.765], [0.506, 0.158]],
  "pokerstars 3": [[0.154, 0.294], [0.858, 0.303], [0.511, 0.805]],
  "pokerstars 4": [[0.877, 0.434], [0.508, 0.768], [0.14, 0.418], [0.524, 0.169]],
  "pokerstars 5": [[0.705, 0.178], [0.883, 0.489], [0.52, 0.762], [0.125, 0.488], [0.366, 0.174]],
  "pokerstars 6": [[0.81, 0.317], [0.847, 0.65], [0.516, 0.779], [0.145, 0.603], [0.16, 0.287], [0.507, 0.196]],
  "pokerstars 7": [[0.742, 0.219], [0.906, 0.424], [0.784, 0.654], [0.494, 0.762], [0.193, 0.659], [0.122, 0.419], [0.284, 0.221]],
  "pokerstars 9": [
    [0.656, 0.164], [0.88, 0.267], [0.897, 0.477], [0.795, 0.693], [0.505, 0.761], [0.224, 0.695], [0.119, 0.481], [0.151, 0.271], [0.37, 0.169],
  ],
  "winamax 6": [[0.909, 0.314], [0.916, 0.759], [0.647, 0.709], [0.297, 0.663], [0.127, 0.312], [0.66, 0.063]],
  "winamax 9": [
    [0.743, 0.072], [0.918, 0.309], [0.91, 0.61], [0.866, 0.761], [0.619, 0.725], [0.148, 0.798], [0.104, 0.62], [0.108, 0.31], [0.25, 0.065],
  ],
};

export function hasPrecomputedPlaces(size: number, look: TableLook): boolean {
  return PRECOMPUTED[`${look} ${size}`] !== undefined;
}

/** The HUD width (em) built in for a look, size and format, when the user has none. */
export function builtInWidth(size: number, look: TableLook, format: string): number | null {
  return look === "winamax" && size === 9 && format === "compact" ? 6.847 : null;
}

/** What the placement search kept panels off: the first level that let every panel find a place. */
export type PlacementLevel = "seatsControlsBoardBets" | "seatsControlsBoard" | "seatsControls" | "seats" | "nothing" | "belowSeats";

const LEVELS: readonly { seats: boolean; controls: boolean; board: boolean; bets: boolean; name: PlacementLevel }[] = [
  { seats: true, controls: true, board: true, bets: true, name: "seatsControlsBoardBets" },
  { seats: true, controls: true, board: true, bets: false, name: "seatsControlsBoard" },
  { seats: true, controls: true, board: false, bets: false, name: "seatsControls" },
  { seats: true, controls: false, board: false, bets: false, name: "seats" },
  { seats: false, controls: false, board: false, bets: false, name: "nothing" },
];

interface Box {
  l: number;
  t: number;
  r: number;
  b: number;
}

const box = (rect: Rect, scale: Size): Box => ({
  l: rect.left * scale.width,
  t: rect.top * scale.height,
  r: (rect.left + rect.width) * scale.width,
  b: (rect.top + rect.height) * scale.height,
});
const grow = (b: Box, by: number): Box => ({ l: b.l - by, t: b.t - by, r: b.r + by, b: b.b + by });
const overlaps = (a: Box, b: Box) => a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;

const GAP = 4;
const MARGIN = 3;
const MAX_TRIES = 20_000;

/** The places tried for a seat's panel; with `clamped`, those that reach past the drawing's edges are pushed inside it. */
function candidatesFor(seat: Box, feltCentreX: number, panel: Size, drawing: Size, clamped = false): Box[] {
  const outerRight = (seat.l + seat.r) / 2 >= feltCentreX;
  const { width: w, height: h } = panel;
  const cx = (seat.l + seat.r) / 2 - w / 2;
  const cy = (seat.t + seat.b) / 2 - h / 2;
  const outerX = outerRight ? seat.r - w : seat.l;
  const innerX = outerRight ? seat.l : seat.r - w;
  const below = seat.b + GAP;
  const above = seat.t - GAP - h;
  const outerSide = outerRight ? seat.r + GAP : seat.l - GAP - w;
  const innerSide = outerRight ? seat.l - GAP - w : seat.r + GAP;
  const at = (l: number, t: number): Box => ({ l, t, r: l + w, b: t + h });
  const list: Box[] = [
    at(cx, below), at(outerX, below), at(innerX, below),
    at(cx, above), at(outerX, above), at(innerX, above),
    at(outerSide, cy), at(outerSide, seat.t), at(outerSide, seat.b - h),
    at(innerSide, cy), at(innerSide, seat.t), at(innerSide, seat.b - h),
  ];
  for (let shift = 15; shift <= 150; shift += 15) {
    for (const d of [-shift, shift]) {
      list.push(at(cx + d, below), at(cx + d, above), at(outerSide, cy + d), at(innerSide, cy + d));
    }
  }
  const tolerance = 1e-6;
  if (clamped) {
    return list.map((c) => at(Math.min(Math.max(0, c.l), drawing.width - w), Math.min(Math.max(0, c.t), drawing.height - h)));
  }
  return list.filter((c) => c.l >= -tolerance && c.t >= -tolerance && c.r <= drawing.width + tolerance && c.b <= drawing.height + tolerance);
}

/** What a panel must keep clear of on a table model, in pixels of its reference drawing. */
interface Obstacles {
  seats: Box[];
  controls: Box[];
  bets: Box[];
  board: Box;
}

function obstaclesOf(model: SeatModel, drawing: Size): Obstacles {
  return {
    seats: model.seats.map((seat) => box(seat, drawing)),
    controls: model.controls.map((rect) => box(rect, drawing)),
    bets: model.bets.map((rect) => box(rect, drawing)),
    board: box(model.board, drawing),
  };
}

/** Whether a panel at `c` keeps clear of what the level asks it to. */
function passes(level: (typeof LEVELS)[number], obstacles: Obstacles, c: Box): boolean {
  const grown = grow(c, MARGIN);
  if (level.seats && obstacles.seats.some((seat) => overlaps(grown, seat))) return false;
  if (level.controls && obstacles.controls.some((control) => overlaps(grown, control))) return false;
  if (level.bets && obstacles.bets.some((bet) => overlaps(grown, bet))) return false;
  if (level.board && overlaps(c, obstacles.board)) return false;
  return true;
}

const boxAt = (place: Fraction, panel: Size, drawing: Size): Box => {
  const l = place.x * drawing.width - panel.width / 2;
  const t = place.y * drawing.height - panel.height / 2;
  return { l, t, r: l + panel.width, b: t + panel.height };
};
const placeOfBox = (c: Box, drawing: Size): Fraction => ({ x: (c.l + c.r) / 2 / drawing.width, y: (c.t + c.b) / 2 / drawing.height });
const apart = (a: Box, b: Box) => !overlaps(grow(a, MARGIN), grow(b, MARGIN));

/** The first level at which every panel keeps clear of what it asks, each apart from the others. */
function levelOfBoxes(boxes: readonly Box[], obstacles: Obstacles): PlacementLevel {
  if (!boxes.every((a, i) => boxes.every((b, j) => j <= i || apart(a, b)))) return "belowSeats";
  return LEVELS.find((level) => boxes.every((c) => passes(level, obstacles, c)))?.name ?? "belowSeats";
}

/** What default places must never cover when a panel can go elsewhere: name plates, the board with the pot, the client's controls. */
const KEEP_CLEAR = LEVELS[1];

/**
 * A seat's name plate alone, without the cards above it: the part of the
 * seat's area below the plate's centre, and as much above it.
 */
function plateBox(seat: Box, plate: Fraction, drawing: Size): Box {
  const centre = plate.y * drawing.height;
  return { ...seat, t: Math.max(seat.t, 2 * centre - seat.b) };
}

/**
 * The places measured by hand, with each panel that covers a name plate or
 * the board with the pot (a panel larger than the one they were measured
 * with) moved to the nearest of its seat's candidate places that covers no
 * seat, board or control of the client and keeps apart from the other panels;
 * where the seat's own cards leave no such place, the nearest beside its plate
 * that covers its own cards alone. A panel with no such place stays where it
 * was measured.
 */
function repairedPlaces(measured: readonly Fraction[], size: number, panel: Size, look: TableLook): { places: Fraction[]; level: PlacementLevel } {
  const model = seatModel(size, look);
  const drawing = referenceDrawing(look);
  const obstacles = obstaclesOf(model, drawing);
  const plates = obstacles.seats.map((seat, index) => plateBox(seat, model.plates[index] ?? { x: 0, y: 0 }, drawing));
  const feltCentreX = (model.felt.left + model.felt.width / 2) * drawing.width;
  const boxes = measured.map((place) => boxAt(place, panel, drawing));
  const coversPlateOrBoard = (c: Box) => overlaps(c, obstacles.board) || plates.some((plate) => overlaps(c, plate));
  boxes.forEach((current, seat) => {
    if (!coversPlateOrBoard(current)) return;
    const others = boxes.filter((_, other) => other !== seat);
    const distance = (c: Box) => Math.hypot(c.l - current.l, c.t - current.t);
    const nearest = (list: Box[], fits: (c: Box) => boolean) =>
      list.filter((c) => fits(c) && others.every((other) => apart(c, other))).sort((a, b) => distance(a) - distance(b))[0];
    const besideOwnCards = (c: Box) =>
      !overlaps(c, obstacles.board) &&
      !plates.some((plate) => overlaps(grow(c, MARGIN), plate)) &&
      !obstacles.seats.some((other, index) => index !== seat && overlaps(grow(c, MARGIN), other)) &&
      !obstacles.controls.some((control) => overlaps(grow(c, MARGIN), control));
    const better =
      nearest(candidatesFor(obstacles.seats[seat], feltCentreX, panel, drawing), (c) => passes(KEEP_CLEAR, obstacles, c)) ??
      nearest(candidatesFor(plates[seat], feltCentreX, panel, drawing, true), besideOwnCards);
    if (better) boxes[seat] = better;
  });
  return { places: boxes.map((c) => placeOfBox(c, drawing)), level: levelOfBoxes(boxes, obstacles) };
}

/** The search of default places: a panel beside each seat, avoiding as much of the table as it can. */
function searchPlaces(size: number, panel: Size, look: TableLook): { places: Fraction[]; level: PlacementLevel } {
  const model = seatModel(size, look);
  const drawing = referenceDrawing(look);
  const obstacles = obstaclesOf(model, drawing);
  const seats = obstacles.seats;
  const feltCentreX = (model.felt.left + model.felt.width / 2) * drawing.width;
  const candidates = seats.map((seat) => candidatesFor(seat, feltCentreX, panel, drawing));
  const toPlace = (c: Box): Fraction => placeOfBox(c, drawing);

  for (const level of LEVELS) {
    const fits = (c: Box) => passes(level, obstacles, c);
    const passing = candidates.map((list) => list.filter(fits));
    if (passing.some((list) => list.length === 0)) continue;
    const firstPass = candidates.map((list) => list.findIndex(fits));
    const order = seats.map((_, index) => index).sort((a, b) => firstPass[a] - firstPass[b]);
    const picked: (Box | null)[] = seats.map(() => null);
    let tries = 0;
    const place = (depth: number): boolean => {
      if (depth === order.length) return true;
      const seat = order[depth];
      for (const candidate of passing[seat]) {
        if (++tries > MAX_TRIES) return false;
        const grown = grow(candidate, MARGIN);
        if (picked.some((other) => other !== null && overlaps(grown, grow(other, MARGIN)))) continue;
        picked[seat] = candidate;
        if (place(depth + 1)) return true;
        picked[seat] = null;
      }
      return false;
    };
    if (place(0)) return { places: picked.map((c) => toPlace(c!)), level: level.name };
  }
  // Nowhere fits: each panel goes centred below its seat.
  return {
    places: seats.map((seat) => ({ x: (seat.l + seat.r) / 2 / drawing.width, y: (seat.b + GAP + panel.height / 2) / drawing.height })),
    level: "belowSeats",
  };
}


const defaults = memoStore.cache<string, { places: Fraction[]; level: PlacementLevel }>("panel places");

function placement(size: number, panel: Size, look: TableLook): { places: Fraction[]; level: PlacementLevel } {
  const key = `${look} ${size} ${panel.width.toFixed(2)} ${panel.height.toFixed(2)}`;
  return defaults.get(key, () => {
    const precomputed = PRECOMPUTED[`${look} ${size}`];
    if (!precomputed) return searchPlaces(size, panel, look);
    const half = panel.height / referenceDrawing(look).height / 2;
    return repairedPlaces(
      precomputed.map(([x, y]) => ({ x, y: y + half })),
      size,
      panel,
      look,
    );
  });
}

/** The default centre of each seat's panel, for a panel size in reference pixels. */
export function defaultPlaces(size: number, panel: Size, look: TableLook): Fraction[] {
  return placement(size, panel, look).places;
}

/** What the placement search had to let panels cover. */
export function keptByPlacement(size: number, panel: Size, look: TableLook): PlacementLevel {
  return placement(size, panel, look).level;
}

/** Each place's stored value when it is on the table, else its default. */
export function panelPlaces(size: number, panel: Size, stored: Record<string, unknown>, look: TableLook): Fraction[] {
  return defaultPlaces(size, panel, look).map((place, seat) => {
    const own = stored[String(seat)];
    return isFraction(own) ? own : place;
  });
}

export interface ShownPanel {
  seat: number;
  place: Fraction;
  stored: boolean;
  standard: Fraction;
  plate: Fraction;
}

/**
 * Moves user-placed panels that cover each other by half or more back to their
 * default places: the one placed by the user when only one was, else the one
 * farther from its own seat.
 */
export function resolveOverlaps(panels: readonly ShownPanel[], rectOf: (panel: ShownPanel) => Rect, table: Size): Map<number, Fraction> {
  const current = panels.map((panel) => ({ ...panel }));
  const area = (r: Rect) => r.width * r.height;
  const shared = (a: Rect, b: Rect) =>
    Math.max(0, Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left)) *
    Math.max(0, Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top));
  const distance = (panel: ShownPanel) =>
    Math.hypot((panel.place.x - panel.plate.x) * table.width, (panel.place.y - panel.plate.y) * table.height);
  for (let round = 0; round < current.length; round++) {
    let moved = false;
    outer: for (let i = 0; i < current.length; i++) {
      for (let j = i + 1; j < current.length; j++) {
        const [a, b] = [current[i], current[j]];
        if (!a.stored && !b.stored) continue;
        const [ra, rb] = [rectOf(a), rectOf(b)];
        if (shared(ra, rb) < Math.min(area(ra), area(rb)) / 2 || shared(ra, rb) === 0) continue;
        const back = a.stored && b.stored ? (distance(b) > distance(a) ? b : a) : a.stored ? a : b;
        back.place = back.standard;
        back.stored = false;
        moved = true;
        break outer;
      }
    }
    if (!moved) break;
  }
  return new Map(current.map((panel) => [panel.seat, panel.place]));
}

// ---------------------------------------------------------------------------
// The HUD bar

export const BAR_SIZE: Size = { width: 214, height: 26 };

/** The bar's rectangle (relative to the table) for a stored place: x its centre, y its top. */
export function barRect(place: Fraction, bar: Size, table: Size): Rect {
  const clamp = (value: number, span: number, room: number) => (span >= room ? 0 : Math.min(room - span, Math.max(0, value)));
  return {
    left: clamp(place.x * table.width - bar.width / 2, bar.width, table.width),
    top: clamp(place.y * table.height, bar.height, table.height),
    width: bar.width,
    height: bar.height,
  };
}

/** The bar's place without a stored one: at the top, at the first of a few spots that covers no panel. */
export function barHome(panels: readonly Rect[], bar: Size, table: Size): Fraction {
  const free = (x: number) => {
    const rect = barRect({ x, y: 0 }, bar, table);
    return !panels.some(
      (panel) => rect.left < panel.left + panel.width && panel.left < rect.left + rect.width && rect.top < panel.top + panel.height && panel.top < rect.top + rect.height,
    );
  };
  const x = [0.5, 0.6, 0.4, 0.7, 0.3, 0.8, 0.2, 0.9, 0.1].find(free) ?? 0.5;
  return { x, y: 0 };
}

// ---------------------------------------------------------------------------
// "Around the seat": a panel of three windows around a hole for the seat's plate

/** Seats whose plate lies right of this part of the table are mirrored: hole on the right, side window on the left. */
const MIRROR_FROM = 0.55;

export function mirroredAt(plate: Fraction): boolean {
  return plate.x > MIRROR_FROM;
}

/**
 * The place (the panel's centre) at which a panel's hole lies on its seat's
 * plate: `gapCentre` is the hole's centre in the panel's own pixels, the panel
 * being drawn at `scale` from its top-left corner.
 */
export function anchorToGap(plate: Fraction, panel: Size, gapCentre: { x: number; y: number }, table: Size, scale: number): Fraction {
  if (table.width <= 0 || table.height <= 0) return plate;
  return {
    x: plate.x + ((panel.width / 2 - gapCentre.x) * scale) / table.width,
    y: plate.y + ((panel.height / 2 - gapCentre.y) * scale) / table.height,
  };
}

/** A panel's rectangle for its centre place without keeping it inside the table (to see whether it would leave it). */
export function freePanelRect(place: Fraction, measured: Size, table: Size, scale: number): Rect {
  const width = measured.width * scale;
  const height = measured.height * scale;
  return { left: place.x * table.width - width / 2, top: place.y * table.height - height / 2, width, height };
}

/** The rectangles of a panel's windows on the table, from their offsets in the panel's own pixels. */
export function windowRects(panel: Rect, windows: readonly Rect[], scale: number): Rect[] {
  return windows.map((window) => ({
    left: panel.left + window.left * scale,
    top: panel.top + window.top * scale,
    width: window.width * scale,
    height: window.height * scale,
  }));
}

const strictlyOverlap = (a: Rect, b: Rect) =>
  a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;

const TOLERANCE = 0.5;

/** The client's controls of a table model, in pixels of a table rectangle. */
export function controlsIn(size: number, look: TableLook, table: Size): Rect[] {
  return seatModel(size, look).controls.map((control) => ({
    left: control.left * table.width,
    top: control.top * table.height,
    width: control.width * table.width,
    height: control.height * table.height,
  }));
}

/**
 * Whether the windows of "Around the seat" panels collide: with each other
 * (windows of different panels), with the table's edges, or with the client's
 * controls. `panels` holds each panel's window rectangles on the table.
 */
export function seatWindowsCollide(panels: readonly (readonly Rect[])[], table: Size, controls: readonly Rect[]): boolean {
  for (let i = 0; i < panels.length; i++) {
    for (const window of panels[i]) {
      const outside =
        window.left < -TOLERANCE ||
        window.top < -TOLERANCE ||
        window.left + window.width > table.width + TOLERANCE ||
        window.top + window.height > table.height + TOLERANCE;
      if (outside || controls.some((control) => strictlyOverlap(window, control))) return true;
      for (let j = i + 1; j < panels.length; j++) if (panels[j].some((other) => strictlyOverlap(window, other))) return true;
    }
  }
  return false;
}

/** Whether a window reaches the client's controls or the table's bottom edge below its panel's hole. */
export function reachesControlsBelow(window: Rect, gapBottom: number, table: Size, controls: readonly Rect[]): boolean {
  if (window.top + window.height <= gapBottom) return false;
  return window.top + window.height > table.height + TOLERANCE || controls.some((control) => strictlyOverlap(window, control));
}

export type SeatStepName = "wide" | "narrow" | "bare";
const SEAT_STEPS: readonly SeatStepName[] = ["wide", "narrow", "bare"];

/** One step narrower when the windows collide; "bare" is the last. */
export function nextSeatStep(step: SeatStepName, collide: boolean): SeatStepName {
  if (!collide) return step;
  return SEAT_STEPS[Math.min(SEAT_STEPS.length - 1, SEAT_STEPS.indexOf(step) + 1)];
}
