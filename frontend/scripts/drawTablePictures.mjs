// Draws the simulator's two table pictures (997 x 687 PNG) from shapes, with
// no image library: signed distances give smooth edges, and Node's zlib packs
// the PNG. Run it after changing a shape, and commit the pictures:
//   node scripts/drawTablePictures.mjs
// The PokerStars-like picture leaves room for the captions that the page
// draws over it (names, stacks, pot, dealer button, action buttons), at the
// places the page uses.
import { writeFileSync } from "node:fs";
import { pngFile } from "./pngFile.mjs";

const W = 997;
const H = 687;

function canvas() {
  return { rgb: new Float32Array(W * H * 3) };
}

const clamp = (v, lo = 0, hi = 1) => Math.min(hi, Math.max(lo, v));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const hex = (text, alpha = 1) => {
  const n = Number.parseInt(text.slice(1), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255, alpha];
};

// Signed distances: negative inside.
const circle = (cx, cy, r) => (x, y) => Math.hypot(x - cx, y - cy) - r;
const box = (cx, cy, hw, hh, r = 0) => (x, y) => {
  const qx = Math.abs(x - cx) - (hw - r);
  const qy = Math.abs(y - cy) - (hh - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
};
const ellipse = (cx, cy, a, b) => (x, y) => {
  const dx = x - cx;
  const dy = y - cy;
  const k = Math.hypot(dx / a, dy / b);
  const g = Math.hypot(dx / (a * a), dy / (b * b));
  return g === 0 ? -Math.min(a, b) : ((k - 1) * k) / g;
};
const segment = (ax, ay, bx, by, r) => (x, y) => {
  const px = x - ax;
  const py = y - ay;
  const ex = bx - ax;
  const ey = by - ay;
  const t = clamp((px * ex + py * ey) / (ex * ex + ey * ey || 1));
  return Math.hypot(px - ex * t, py - ey * t) - r;
};
const polygon = (points) => (x, y) => {
  let d = Infinity;
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i, i += 1) {
    const [xi, yi] = points[i];
    const [xj, yj] = points[j];
    d = Math.min(d, segment(xi, yi, xj, yj, 0)(x, y));
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside ? -d : d;
};
const union = (...shapes) => (x, y) => Math.min(...shapes.map((shape) => shape(x, y)));
const ring = (shape, width) => (x, y) => Math.abs(shape(x, y)) - width / 2;

// Paints `paint` (a colour, or a function of the point giving one) where the
// shape is, within the box [x0, x1) x [y0, y1). `soft` widens the edge into a
// blur of that many pixels (shadows and glows).
function fill(c, shape, bounds, paint, soft = 1) {
  const [x0, y0, x1, y1] = bounds.map(Math.round);
  for (let y = Math.max(0, y0); y < Math.min(H, y1); y += 1) {
    for (let x = Math.max(0, x0); x < Math.min(W, x1); x += 1) {
      const d = shape(x + 0.5, y + 0.5);
      const cover = soft <= 1 ? clamp(0.5 - d) : clamp(0.5 - d / soft);
      if (cover <= 0) continue;
      const colour = typeof paint === "function" ? paint(x + 0.5, y + 0.5) : paint;
      const a = cover * colour[3];
      const at = (y * W + x) * 3;
      for (let k = 0; k < 3; k += 1) c.rgb[at + k] += (colour[k] - c.rgb[at + k]) * a;
    }
  }
}

const everywhere = [0, 0, W, H];
const around = (cx, cy, hw, hh, margin = 2) => [cx - hw - margin, cy - hh - margin, cx + hw + margin, cy + hh + margin];

function radial(cx, cy, rx, ry, inner, outer) {
  return (x, y) => mix(inner, outer, clamp(Math.hypot((x - cx) / rx, (y - cy) / ry)));
}
function vertical(y0, y1, top, bottom) {
  return (_x, y) => mix(top, bottom, clamp((y - y0) / (y1 - y0)));
}

// Glyphs as strokes in a unit box (x right, y down), enough for the cards shown.
const glyphs = {
  A: [[[0, 1], [0.5, 0], [1, 1]], [[0.22, 0.62], [0.78, 0.62]]],
  2: [[[0.05, 0.25], [0.2, 0.05], [0.5, 0], [0.8, 0.06], [0.95, 0.27], [0.85, 0.5], [0.05, 1], [1, 1]]],
  3: [
    [[0.05, 0.12], [0.3, 0], [0.7, 0], [0.93, 0.14], [0.93, 0.34], [0.72, 0.48], [0.4, 0.48]],
    [[0.72, 0.48], [0.96, 0.63], [0.96, 0.85], [0.72, 1], [0.3, 1], [0.04, 0.88]],
  ],
  6: [
    [[0.88, 0.1], [0.62, 0], [0.36, 0.03], [0.13, 0.2], [0.03, 0.48], [0.05, 0.76], [0.2, 0.95], [0.5, 1],
      [0.8, 0.95], [0.96, 0.76], [0.93, 0.55], [0.76, 0.42], [0.5, 0.39], [0.25, 0.45], [0.05, 0.62]],
  ],
};
glyphs[9] = glyphs[6].map((line) => line.map(([x, y]) => [1 - x, 1 - y]));

function glyph(c, letter, x, y, w, h, width, colour) {
  const strokes = [];
  for (const line of glyphs[letter])
    for (let i = 1; i < line.length; i += 1)
      strokes.push(segment(x + line[i - 1][0] * w, y + line[i - 1][1] * h, x + line[i][0] * w, y + line[i][1] * h, width / 2));
  fill(c, union(...strokes), [x - width, y - width, x + w + width, y + h + width], colour);
}

// A suit sign centred at (cx, cy), s pixels high.
function suit(c, kind, cx, cy, s, colour) {
  const u = s / 1.1;
  const p = (x, y) => [cx + x * u, cy + y * u];
  let shape;
  if (kind === "h")
    shape = union(circle(...p(-0.25, -0.2), 0.29 * u), circle(...p(0.25, -0.2), 0.29 * u),
      polygon([p(-0.52, -0.1), p(0.52, -0.1), p(0, 0.52)]));
  else if (kind === "d") shape = polygon([p(0, -0.55), p(0.42, 0), p(0, 0.55), p(-0.42, 0)]);
  else if (kind === "c")
    shape = union(circle(...p(0, -0.27), 0.22 * u), circle(...p(-0.26, 0.07), 0.22 * u), circle(...p(0.26, 0.07), 0.22 * u),
      polygon([p(0, -0.05), p(-0.17, 0.52), p(0.17, 0.52)]));
  else
    shape = union(circle(...p(-0.24, 0.12), 0.27 * u), circle(...p(0.24, 0.12), 0.27 * u),
      polygon([p(-0.5, 0.04), p(0.5, 0.04), p(0, -0.56)]), polygon([p(0, 0.1), p(-0.17, 0.55), p(0.17, 0.55)]));
  fill(c, shape, around(cx, cy, s, s), colour);
}

const red = hex("#c8202a");
const black = hex("#15171c");

function card(c, text, cx, cy, w, h) {
  const [rank, kind] = text;
  fill(c, box(cx, cy + 3, w / 2, h / 2, 6), around(cx, cy + 3, w / 2, h / 2, 8), [0, 0, 0, 0.45], 5);
  fill(c, box(cx, cy, w / 2, h / 2, 5), around(cx, cy, w / 2, h / 2), vertical(cy - h / 2, cy + h / 2, hex("#ffffff"), hex("#e6e8ec")));
  const colour = kind === "h" || kind === "d" ? red : black;
  const gw = w * 0.3;
  const gh = h * 0.3;
  glyph(c, rank, cx - w / 2 + w * 0.1, cy - h / 2 + h * 0.08, gw, gh, Math.max(2.2, w * 0.07), colour);
  suit(c, kind, cx - w / 2 + w * 0.1 + gw / 2, cy - h / 2 + h * 0.08 + gh + h * 0.12, w * 0.24, colour);
  suit(c, kind, cx + w * 0.12, cy + h * 0.14, w * 0.55, colour);
}

function cardBack(c, cx, cy, w, h) {
  fill(c, box(cx, cy + 2, w / 2, h / 2, 4), around(cx, cy + 2, w / 2, h / 2, 6), [0, 0, 0, 0.4], 4);
  fill(c, box(cx, cy, w / 2, h / 2, 4), around(cx, cy, w / 2, h / 2), hex("#f4f4f6"));
  const inner = box(cx, cy, w / 2 - 3, h / 2 - 3, 3);
  fill(c, inner, around(cx, cy, w / 2, h / 2), (x, y) => {
    const stripe = (Math.floor((x + y) / 4) + Math.floor((x - y + 1000) / 4)) % 2 === 0;
    return stripe ? hex("#b3262c") : hex("#8e1a20");
  });
}

function plate(c, left, right, top, { hero = false, away = false } = {}) {
  const cx = (left + right) / 2;
  const cy = top + 16;
  const hw = (right - left) / 2 + 6;
  const hh = 31;
  fill(c, box(cx, cy + 4, hw, hh, 14), around(cx, cy + 4, hw, hh, 12), [0, 0, 0, 0.55], 8);
  fill(c, box(cx, cy, hw, hh, 13), around(cx, cy, hw, hh),
    vertical(cy - hh, cy + hh, hex(away ? "#2a2c31" : "#363b45"), hex(away ? "#16171a" : "#14161b")));
  fill(c, ring(box(cx, cy, hw - 0.75, hh - 0.75, 12.5), 1.5), around(cx, cy, hw, hh),
    hero ? hex("#d6a84a", 0.9) : hex("#6b7280", away ? 0.35 : 0.6));
  // The line between the name and the stack.
  fill(c, box(cx, top + 13, hw - 14, 0.5), around(cx, top + 13, hw, 2), hex("#ffffff", away ? 0.06 : 0.12));
}

function pokerstars() {
  const c = canvas();
  fill(c, () => -1, everywhere, vertical(0, H, hex("#20242c"), hex("#0b0c10")));
  fill(c, () => -1, everywhere, radial(499, 300, 620, 420, hex("#3a4150", 0.55), hex("#000000", 0)));
  // Table: shadow, rail, felt and the betting line.
  fill(c, ellipse(499, 306, 432, 232), [60, 60, 940, 560], [0, 0, 0, 0.6], 26);
  fill(c, ellipse(499, 292, 422, 222), around(499, 292, 422, 222), vertical(70, 514, hex("#3b2a1d"), hex("#150e09")));
  fill(c, ring(ellipse(499, 292, 414, 214), 2), around(499, 292, 422, 222), hex("#7a5a3c", 0.55));
  fill(c, ellipse(499, 292, 396, 196), around(499, 292, 396, 196), radial(499, 262, 400, 230, hex("#2f9a52"), hex("#0f4f27")));
  fill(c, ring(ellipse(499, 292, 396, 196), 10), around(499, 292, 404, 204), [0, 0, 0, 0.25], 6);
  fill(c, ring(ellipse(499, 292, 300, 132), 2), around(499, 292, 304, 136), hex("#7fe0a0", 0.18));
  // Board: three cards dealt, two places still empty.
  const board = ["2h", "9c", "6d"];
  for (let i = 0; i < 5; i += 1) {
    const cx = 379 + 60 * i;
    if (i < board.length) card(c, board[i], cx, 272, 54, 76);
    else fill(c, ring(box(cx, 272, 27, 38, 5), 1.5), around(cx, 272, 28, 39), hex("#ffffff", 0.18));
  }
  // The players still in the hand hold two cards face down; the user's are shown.
  for (const [cx, top] of [[89, 361], [875, 146], [908, 359]]) {
    cardBack(c, cx - 9, top - 34, 30, 42);
    cardBack(c, cx + 9, top - 30, 30, 42);
  }
  card(c, "As", 500, 434, 58, 82);
  card(c, "3s", 562, 434, 58, 82);
  // Seat plates (the page writes the names and stacks on them).
  plate(c, 402, 532, 80);
  plate(c, 810, 940, 146);
  plate(c, 843, 973, 359);
  plate(c, 465, 595, 487, { hero: true });
  plate(c, 24, 154, 361);
  plate(c, 56, 186, 146, { away: true });
  // The hand's strength, under the action buttons' bet box.
  fill(c, box(945, 510, 48, 13, 6), around(945, 510, 48, 13), [0, 0, 0, 0.5]);
  // Bet sizing: four quick sizes, the amount and its slider.
  for (const cx of [700, 784, 868, 951]) {
    fill(c, box(cx, 557, 38, 13, 6), around(cx, 557, 38, 13), vertical(544, 570, hex("#3b3f48"), hex("#25282e")));
    fill(c, ring(box(cx, 557, 37.5, 12.5, 6), 1), around(cx, 557, 38, 13), hex("#ffffff", 0.12));
  }
  fill(c, box(700, 595, 38, 14, 4), around(700, 595, 38, 14), hex("#101216"));
  fill(c, ring(box(700, 595, 37.5, 13.5, 4), 1), around(700, 595, 38, 14), hex("#ffffff", 0.2));
  fill(c, box(868, 595, 112, 3, 3), around(868, 595, 112, 3), hex("#50545d"));
  fill(c, box(800, 595, 44, 3, 3), around(800, 595, 44, 3), hex("#d4312e"));
  fill(c, circle(844, 595, 9), around(844, 595, 9, 9), vertical(586, 604, hex("#f2f2f2"), hex("#b9bcc2")));
  // The chat and the lobby's corner, as a client shows them.
  fill(c, box(128, 640, 118, 38, 8), around(128, 640, 118, 38), hex("#101217", 0.85));
  for (let i = 0; i < 3; i += 1) fill(c, box(104 + 10 * i - 60 + 40, 624 + 14 * i, 70 - 12 * i, 2.5, 2), around(84, 654, 120, 40), hex("#ffffff", 0.14));
  for (let i = 0; i < 3; i += 1) fill(c, circle(22 + 26 * i, 20, 9), around(22 + 26 * i, 20, 9, 9), hex("#ffffff", 0.16));
  return c;
}

function seatPlace(c, cx, cy) {
  fill(c, circle(cx, cy + 5, 44), around(cx, cy + 5, 44, 44, 14), [0, 0, 0, 0.6], 10);
  fill(c, circle(cx, cy, 42), around(cx, cy, 42, 42), radial(cx, cy - 12, 60, 60, hex("#2b3246"), hex("#121624")));
  fill(c, ring(circle(cx, cy, 41), 2), around(cx, cy, 42, 42), hex("#6f86c8", 0.45));
  // An empty seat: a figure in outline.
  fill(c, circle(cx, cy - 10, 11), around(cx, cy - 10, 12, 12), hex("#8a96b8", 0.35));
  fill(c, union(box(cx, cy + 18, 19, 10, 9)), around(cx, cy + 18, 20, 11), hex("#8a96b8", 0.35));
}

function winamax() {
  const c = canvas();
  fill(c, () => -1, everywhere, vertical(0, H, hex("#0c0f18"), hex("#040508")));
  fill(c, () => -1, everywhere, radial(499, 300, 560, 380, hex("#1d2a4a", 0.8), hex("#000000", 0)));
  // A stadium-shaped table: shadow, graphite rail, blue felt, the betting line.
  fill(c, box(499, 322, 440, 228, 228), [40, 80, 960, 570], [0, 0, 0, 0.7], 30);
  fill(c, box(499, 306, 432, 218, 218), around(499, 306, 432, 218), vertical(88, 524, hex("#3a3f4c"), hex("#101219")));
  fill(c, ring(box(499, 306, 424, 210, 210), 2), around(499, 306, 432, 218), hex("#9aa3b8", 0.35));
  fill(c, box(499, 306, 404, 190, 190), around(499, 306, 404, 190), radial(499, 276, 430, 250, hex("#2a72d6"), hex("#0b2c6b")));
  fill(c, ring(box(499, 306, 404, 190, 190), 12), around(499, 306, 412, 198), [0, 0, 0, 0.3], 8);
  fill(c, ring(box(499, 306, 300, 122, 122), 2), around(499, 306, 304, 126), hex("#9cc3ff", 0.22));
  fill(c, ellipse(499, 306, 120, 44), around(499, 306, 120, 44), [1, 1, 1, 0.05], 20);
  for (const [cx, cy] of [[330, 92], [668, 92], [934, 306], [668, 522], [330, 522], [64, 306]]) seatPlace(c, cx, cy);
  return c;
}

function png(c) {
  return pngFile(W, H, (x, y) => {
    const at = (y * W + x) * 3;
    return [c.rgb[at], c.rgb[at + 1], c.rgb[at + 2]];
  });
}

const folder = new URL("../src/pages/sim/pictures/", import.meta.url);
writeFileSync(new URL("table-6.png", folder), png(pokerstars()));
writeFileSync(new URL("table-winamax-6.png", folder), png(winamax()));
