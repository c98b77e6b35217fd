// Draws the replayer's pictures from shapes, with no image library and nothing
// copied from elsewhere:
//   - the card sprite (src/replay/cards/cards-sprite.svg): four suits in 64 x 64
//     boxes; thirteen ranks as condensed capitals and digits drawn as thick
//     strokes clipped to the cap height (one vertical box from -20 to 800, cap
//     height 700, baseline 720), each as wide as the rank widths of
//     src/replay/cards/cardLayout.ts; the king (line and tint layers), the queen
//     and the jack as line drawings; the stripes of a card's back;
//   - the oak rail's wood (640 px tile) and the felt's weave (192 px tile),
//     both tiling without a seam (src/replay/looks/pictures/);
//   - the four chip piles of 2, 5, 9 and 15 chips, 278 : 158
//     (src/replay/table/pictures/).
// Run it after changing a shape, and commit what it writes:
//   node scripts/drawReplayPictures.mjs
import { writeFileSync } from "node:fs";
import { pngFile } from "./pngFile.mjs";

const fixed = (n) => Number(n.toFixed(2));
const out = (path) => new URL(path, import.meta.url);

// ---------------------------------------------------------------- suits

const SUITS = {
  spade:
    "M32 3C27 11 7 24 7 39c0 9 7 15 15 15c4 0 7-2 9-4c-1 4-3 8-6 11h14c-3-3-5-7-6-11c2 2 5 4 9 4c8 0 15-6 15-15C57 24 37 11 32 3Z",
  heart:
    "M32 60C25 53 4 39 4 21C4 11 11 5 19 5c6 0 10 3 13 8c3-5 7-8 13-8c8 0 15 6 15 16C60 39 39 53 32 60Z",
  diamond: "M32 2C39 13 47 23 57 32C47 41 39 51 32 62C25 51 17 41 7 32C17 23 25 13 32 2Z",
  club:
    "M32 5c-7 0-12.5 5.5-12.5 12.5c0 3 1 5.6 2.7 7.7C21 25 19.6 24.8 18 24.8c-7 0-12.5 5.6-12.5 12.6S11 50 18 50c5.2 0 9.6-3.1 11.6-7.6C29 49 27 55 23 61h18c-4-6-6-12-6.6-18.6c2 4.5 6.4 7.6 11.6 7.6c7 0 12.5-5.6 12.5-12.6S53 24.8 46 24.8c-1.6 0-3 .2-4.2.6c1.7-2.1 2.7-4.7 2.7-7.7C44.5 10.5 39 5 32 5Z",
};

// ---------------------------------------------------------------- ranks

// Glyph width over rendered height (820 units), as the card layout reads them.
const RANK_WIDTHS = {
  A: 0.4598, 2: 0.4, 3: 0.4, 4: 0.4537, 5: 0.4, 6: 0.4073, 7: 0.4024, 8: 0.4195, 9: 0.4073, 10: 0.789, J: 0.2573, Q: 0.4402, K: 0.4415,
};
const S = 104; // stroke width
const T = 20 + S / 2; // the skeleton's top and bottom lines
const B = 720 - S / 2;

// Each rank: skeleton paths for a box of width w (x right, y down), drawn as
// strokes and clipped to the cap band (Q's tail may hang below the baseline).
const RANKS = {
  A: (w) => [
    `M${S * 0.52} ${B + 70}L${w / 2} ${T - 70}L${w - S * 0.52} ${B + 70}`,
    { d: `M${w * 0.2} 486H${w * 0.8}`, width: S * 0.86 },
  ],
  2: (w) => {
    const l = S / 2, r = w - S / 2;
    return [`M${l} 240V${T + 140}A${(r - l) / 2} 140 0 0 1 ${r} ${T + 140}V270C${r} 370 ${l} 520 ${l} 610V${B}H${w + 80}`];
  },
  3: (w) => {
    const l = S / 2, r = w - S / 2, m = w / 2 - 20;
    return [
      `M${l} 232V${T + 130}A${(r - l) / 2} 130 0 0 1 ${r} ${T + 130}V262C${r} 330 ${r - 40} 372 ${m} 372`,
      `M${m} 372C${r - 20} 372 ${r} 418 ${r} 480V${B - 135}A${(r - l) / 2} 135 0 0 1 ${l} ${B - 135}V486`,
    ];
  },
  4: (w) => [`M${w - S * 0.95} ${B + 80}V${T}L${S / 2} 520H${w + 80}`],
  5: (w) => {
    const l = S / 2, r = w - S / 2;
    return [
      `M${w + 80} ${T}H${l}V352`,
      `M${l} 352C${l + 30} 322 ${l + 80} 312 ${w / 2} 312C${r - 20} 312 ${r} 362 ${r} 440V${B - 135}A${(r - l) / 2} 135 0 0 1 ${l} ${B - 135}V505`,
    ];
  },
  6: (w) => {
    const l = S / 2, r = w - S / 2, rx = (r - l) / 2;
    return [`M${r} 232V${T + 135}A${rx} 135 0 0 0 ${l} ${T + 135}V${B - 140}A${rx} 140 0 0 0 ${r} ${B - 140}V${B - 200}A${rx} 135 0 0 0 ${l} ${B - 200}`];
  },
  7: (w) => [`M-80 ${T}H${w - S / 2}L${w * 0.3} ${B + 80}`],
  8: (w) => {
    const c = w / 2, l = S / 2, r = w - S / 2;
    return [
      `M${c} ${T}A${(r - l) / 2 - 8} 144 0 1 0 ${c} ${T + 288}A${(r - l) / 2 - 8} 144 0 1 0 ${c} ${T}Z`,
      `M${c} ${T + 288}A${(r - l) / 2} 166 0 1 0 ${c} ${B}A${(r - l) / 2} 166 0 1 0 ${c} ${T + 288}Z`,
    ];
  },
  9: (w) => RANKS[6](w).map((d) => ({ d, transform: `rotate(180 ${w / 2} 370)` })),
  10: (w) => {
    const zero = w * 0.46;
    const zw = w - S / 2 - (zero + S / 2);
    return [
      `M${S * 0.15} 180L${S * 1.2} ${T - 10}V${B + 80}`,
      `M${zero + S / 2 + zw / 2} ${T}C${w - S / 2} ${T} ${w - S / 2} ${T + 60} ${w - S / 2} ${T + 150}V${B - 150}C${w - S / 2} ${B - 60} ${w - S / 2} ${B} ${zero + S / 2 + zw / 2} ${B}C${zero + S / 2} ${B} ${zero + S / 2} ${B - 60} ${zero + S / 2} ${B - 150}V${T + 150}C${zero + S / 2} ${T + 60} ${zero + S / 2} ${T} ${zero + S / 2 + zw / 2} ${T}Z`,
    ];
  },
  J: (w) => {
    const l = S / 2, r = w - S / 2;
    return [`M${r} ${T - 80}V${B - 110}A${(r - l) / 2} 110 0 0 1 ${l} ${B - 110}V${B - 150}`];
  },
  Q: (w) => {
    const l = S / 2, r = w - S / 2, c = w / 2;
    return [
      `M${c} ${T}C${r} ${T} ${r} ${T + 60} ${r} ${T + 150}V${B - 150}C${r} ${B - 60} ${r} ${B} ${c} ${B}C${l} ${B} ${l} ${B - 60} ${l} ${B - 150}V${T + 150}C${l} ${T + 60} ${l} ${T} ${c} ${T}Z`,
      { d: `M${c + 10} 590L${w + 10} 790`, width: S * 0.95 },
    ];
  },
  K: (w) => [`M${S / 2} ${T - 80}V${B + 80}`, `M${w + 40} ${T - 80}L${S * 0.75} 480`, `M${S * 1.25} 370L${w + 40} ${B + 80}`],
};

function rankSymbol(rank) {
  const w = fixed(RANK_WIDTHS[rank] * 820);
  const clip = `clip-rank-${rank}`;
  const bottom = rank === "Q" ? 800 : 720;
  const strokes = RANKS[rank](w)
    .map((part) => (typeof part === "string" ? { d: part } : part))
    .map(({ d, width = S, transform }) =>
      `<path d="${d}" stroke-width="${width}"${transform ? ` transform="${transform}"` : ""}/>`,
    )
    .join("");
  return (
    `<symbol id="rank-${rank}" viewBox="0 -20 ${w} 820" overflow="visible">` +
    `<clipPath id="${clip}"><rect x="0" y="20" width="${w}" height="${bottom - 20}"/></clipPath>` +
    `<g clip-path="url(#${clip})" fill="none" stroke="currentColor" stroke-linejoin="miter" stroke-miterlimit="8">${strokes}</g>` +
    `</symbol>`
  );
}

// ---------------------------------------------------------------- face figures

// Each figure in a box 100 wide and as high as its ratio says (height over
// width): K 1.0858, Q 1.5417, J 1.0855. Line layers are strokes in the ink;
// the king's tint layer is filled, drawn under the line layer at the deck's
// tint opacity.
const line = (d, width = 2.6) => `<path d="${d}" stroke-width="${width}"/>`;
const LINE_GROUP = (content) =>
  `<g fill="none" stroke="currentColor" stroke-linecap="round" stroke-linejoin="round">${content}</g>`;

const KING_LINE = LINE_GROUP(
  [
    // Crown: five points on a band, a jewel on each point.
    line("M27 30L24 8L37 20L50 4L63 20L76 8L73 30Z"),
    line("M27 30H73M28 36H72"),
    `<circle cx="24" cy="7" r="2.6" fill="currentColor"/><circle cx="50" cy="3.5" r="2.8" fill="currentColor"/><circle cx="76" cy="7" r="2.6" fill="currentColor"/>`,
    // Face, eyes, moustache and a full beard.
    line("M32 36C31 46 32 52 36 57M68 36C69 46 68 52 64 57"),
    line("M40 44Q43 42 46 44M54 44Q57 42 60 44", 2.2),
    line("M50 46V52Q48 54 46 53", 2),
    line("M40 58Q50 54 60 58", 2.4),
    line("M36 57C37 70 43 79 50 82C57 79 63 70 64 57"),
    line("M42 64Q50 70 58 64M45 72Q50 76 55 72", 1.8),
    // Shoulders and robe with an ermine collar.
    line("M36 70C22 73 10 80 6 92V108.6M64 70C78 73 90 80 94 92V108.6"),
    line("M20 82C30 90 40 92 50 92C60 92 70 90 80 82", 2.2),
    line("M50 92V108.6"),
    `<g fill="currentColor">${[[30, 87], [40, 90], [60, 90], [70, 87], [24, 97], [76, 97]].map(([x, y]) => `<circle cx="${x}" cy="${y}" r="1.6"/>`).join("")}</g>`,
    // Sceptre over the right shoulder.
    line("M82 108.6L90 52"),
    line("M87 50L93 54M90 46V58", 2),
  ].join(""),
);
const KING_TINT =
  `<g fill="currentColor">` +
  `<path d="M27 30L24 8L37 20L50 4L63 20L76 8L73 30Z"/>` +
  `<path d="M6 92C10 80 22 73 36 70C40 78 45 82 50 82C55 82 60 78 64 70C78 73 90 80 94 92V108.6H6Z"/>` +
  `</g>`;

const QUEEN_LINE = LINE_GROUP(
  [
    // Crown of three arches, hair falling to the shoulders.
    line("M33 22L31 8L41 15L50 5L59 15L69 8L67 22Z"),
    line("M33 22H67"),
    `<circle cx="50" cy="4.5" r="2.4" fill="currentColor"/>`,
    line("M33 22C26 30 25 44 28 58C30 66 26 72 22 76M67 22C74 30 75 44 72 58C70 66 74 72 78 76"),
    // Face.
    line("M36 26C35 38 37 48 42 54C46 58 54 58 58 54C63 48 65 38 64 26"),
    line("M41 36Q44 34 47 36M53 36Q56 34 59 36", 2),
    line("M50 38V44Q48 45.5 47 45", 1.8),
    line("M45 49Q50 52 55 49", 2.2),
    // Neck, a pearl necklace and the bodice.
    line("M44 57V64M56 57V64"),
    `<g fill="currentColor">${[38, 42, 46, 50, 54, 58, 62].map((x, i) => `<circle cx="${x}" cy="${66 + Math.abs(3 - i) * -0.9 + 2.7}" r="1.5"/>`).join("")}</g>`,
    line("M44 64C34 66 24 70 18 80C14 88 14 100 16 112M56 64C66 66 76 70 82 80C86 88 86 100 84 112"),
    line("M36 74Q50 86 64 74"),
    line("M40 86L50 100L60 86", 2.2),
    // Arms folded, holding a flower.
    line("M18 100C30 106 42 108 50 106C58 108 70 106 82 100"),
    line("M50 106V128"),
    line("M46 118Q50 110 54 118Q58 112 56 106", 2),
    // Long skirt to the bottom.
    line("M16 112C14 126 12 140 10 154.2M84 112C86 126 88 140 90 154.2"),
    line("M30 118C29 132 28 144 27 154.2M70 118C71 132 72 144 73 154.2", 1.8),
  ].join(""),
);

const JACK_LINE = LINE_GROUP(
  [
    // A cap with a feather.
    line("M30 28C30 16 40 8 52 8C64 8 72 16 72 28Z"),
    line("M28 28H74"),
    line("M66 14C76 4 88 2 96 4C88 8 80 12 72 20", 2.2),
    line("M72 12L84 6M74 16L88 9", 1.6),
    // Face with hair curling out under the cap.
    line("M34 28C33 40 35 49 40 55C44 59 56 59 60 55C65 49 67 40 66 28"),
    line("M34 30C30 36 30 44 33 50M66 30C70 36 70 44 67 50"),
    line("M40 38Q43 36 46 38M54 38Q57 36 60 38", 2),
    line("M50 40V46Q48 47.5 47 47", 1.8),
    line("M45 51Q50 54 55 51", 2.2),
    // A ruffled collar and doublet with buttons.
    line("M40 58C36 62 34 64 30 66M60 58C64 62 66 64 70 66"),
    line("M30 66Q35 70 40 66Q45 70 50 66Q55 70 60 66Q65 70 70 66", 2.2),
    line("M30 66C18 70 8 78 4 92V108.6M70 66C82 70 92 78 96 92V108.6"),
    line("M50 70V108.6"),
    `<g fill="currentColor">${[78, 86, 94, 102].map((y) => `<circle cx="54.5" cy="${y}" r="1.6"/>`).join("")}</g>`,
    // A halberd on the left.
    line("M14 108.6L24 58"),
    line("M20 62L30 56L26 66Z", 2),
  ].join(""),
);

function figure(id, ratio, content) {
  return `<symbol id="${id}" viewBox="0 0 100 ${fixed(100 * ratio)}" overflow="visible">${content}</symbol>`;
}

function sprite() {
  const suits = Object.entries(SUITS).map(([name, d]) => `<symbol id="suit-${name}" viewBox="0 0 64 64"><path d="${d}" fill="currentColor"/></symbol>`);
  const ranks = Object.keys(RANK_WIDTHS).map(rankSymbol);
  const figures = [
    figure("face-K-line", 1.0858, KING_LINE),
    figure("face-K-tint", 1.0858, KING_TINT),
    figure("face-Q-line", 1.5417, QUEEN_LINE),
    figure("face-J-line", 1.0855, JACK_LINE),
  ];
  // The back of a face-down card: diagonal stripes, 2 px clear and 1 px of white at 18 %.
  const back =
    `<pattern id="card-back-stripes" width="3" height="3" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">` +
    `<rect width="1" height="3" fill="#ffffff" fill-opacity="0.18"/></pattern>`;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" id="cards-sprite" width="0" height="0" aria-hidden="true" focusable="false">` +
    `<defs>${back}</defs>` +
    [...suits, ...ranks, ...figures].join("") +
    `</svg>\n`
  );
}

// ---------------------------------------------------------------- textures

// Value noise on a grid of `across` by `down` cells that wraps, so that a
// picture sampling it over (0..across, 0..down) tiles.
function noise(across, down, seed) {
  const wrap = (n, period) => ((n % period) + period) % period;
  const value = (x, y) => {
    let h = (wrap(x, across) * 374761393 + wrap(y, down) * 668265263 + seed * 1442695041) | 0;
    h = Math.imul(h ^ (h >>> 13), 1274126177);
    return ((h ^ (h >>> 16)) >>> 0) / 4294967295;
  };
  const smooth = (t) => t * t * (3 - 2 * t);
  return (x, y) => {
    const x0 = Math.floor(x), y0 = Math.floor(y);
    const fx = smooth(x - x0), fy = smooth(y - y0);
    const top = value(x0, y0) + (value(x0 + 1, y0) - value(x0, y0)) * fx;
    const bottom = value(x0, y0 + 1) + (value(x0 + 1, y0 + 1) - value(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
  };
}

const mixColour = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const hex = (text) => {
  const n = Number.parseInt(text.slice(1), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
};

// Oak: long grain along x with a few knots of darker rings, the grain bent by
// slow noise. 640 px, tiling.
function oak() {
  const size = 640;
  const warp = noise(2, 4, 1);
  const knots = noise(5, 6, 3);
  const streaks = noise(4, 160, 2);
  const pores = noise(80, 320, 5);
  const light = hex("#c8975f");
  const mid = hex("#9c6a3c");
  const dark = hex("#5a361b");
  return pngFile(size, size, (x, y) => {
    const u = x / size;
    const v = y / size;
    const bend = warp(u * 2, v * 4) * 1.6 + knots(u * 5, v * 6) * 0.5;
    const phase = (((v * 36 + bend) % 1) + 1) % 1;
    const line = Math.pow(1 - Math.abs(Math.sin(phase * Math.PI)), 5);
    const tone = 0.64 + 0.28 * (streaks(u * 4, v * 160) - 0.5) - 0.42 * line + 0.08 * (pores(u * 80, v * 320) - 0.5);
    return tone < 0.5 ? mixColour(dark, mid, Math.max(0, tone) * 2) : mixColour(mid, light, Math.min(1, (tone - 0.5) * 2));
  });
}

// Woven felt: threads over and under in a plain weave, each a soft ridge, with
// a little noise; grey around 0.5 so that "soft-light" only shades the felt.
function carpet() {
  const size = 192;
  const threads = 48; // per side
  const wobble = noise(12, 12, 4);
  return pngFile(size, size, (x, y) => {
    const u = (x / size) * threads;
    const v = (y / size) * threads;
    const over = (Math.floor(u) + Math.floor(v)) % 2 === 0;
    const along = over ? v - Math.floor(v) : u - Math.floor(u);
    const across = over ? u - Math.floor(u) : v - Math.floor(v);
    const ridge = Math.sin(across * Math.PI) * (0.75 + 0.25 * Math.sin(along * Math.PI));
    const tone = 0.34 + 0.3 * ridge + 0.1 * (wobble((x / size) * 12, (y / size) * 12) - 0.5);
    return [tone, tone, tone];
  });
}

// ---------------------------------------------------------------- chip piles

const CHIPS = ["#c8323a", "#2f5fb8", "#1f8a52", "#23252b", "#d8a030", "#7d43b5"];

// One chip seen a little from above: its side with the edge stripes, then its face.
function chip(cx, cy, colour) {
  const rx = 48;
  const ry = 16;
  const side = 12;
  const stripes = [-0.75, -0.3, 0.15, 0.6]
    .map((t) => `<rect x="${fixed(cx + t * rx - 4)}" y="${cy}" width="8" height="${side}" fill="#ffffff" opacity="0.9"/>`)
    .join("");
  return (
    `<path d="M${cx - rx} ${cy}v${side}a${rx} ${ry} 0 0 0 ${2 * rx} 0v${-side}Z" fill="${colour}"/>` +
    `<path d="M${cx - rx} ${cy}v${side}a${rx} ${ry} 0 0 0 ${2 * rx} 0v${-side}Z" fill="#000000" opacity="0.25"/>` +
    stripes +
    `<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="${colour}"/>` +
    `<ellipse cx="${cx}" cy="${cy}" rx="${rx - 9}" ry="${ry - 4}" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-dasharray="7 5" opacity="0.85"/>` +
    `<ellipse cx="${cx}" cy="${cy - 1}" rx="${rx - 1}" ry="${ry - 1}" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.25"/>`
  );
}

// Stacks side by side, left to right, bottom chip first; each a list of colours.
function pile(stacks) {
  const width = 278;
  const height = 158;
  const spacing = 58;
  const start = width / 2 - ((stacks.length - 1) * spacing) / 2;
  const body = stacks
    .map((stack, at) => {
      const cx = start + at * spacing;
      const shadow = `<ellipse cx="${cx + 2}" cy="${height - 14}" rx="52" ry="14" fill="#000000" opacity="0.35"/>`;
      return shadow + stack.map((colour, level) => chip(cx, height - 30 - level * 12, colour)).join("");
    })
    .join("");
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" width="${width}" height="${height}">${body}</svg>\n`;
}

const colours = (...indexes) => indexes.map((index) => CHIPS[index]);
const PILES = {
  2: [colours(0, 0)],
  5: [colours(1, 1, 1), colours(0, 0)],
  9: [colours(3, 3, 3), colours(1, 1, 1, 1), colours(0, 0)],
  15: [colours(3, 3, 3, 3), colours(4, 4, 4, 4, 4), colours(1, 1, 1, 1), colours(2, 2)],
};

writeFileSync(out("../src/replay/cards/cards-sprite.svg"), sprite());
writeFileSync(out("../src/replay/looks/pictures/oak.png"), oak());
writeFileSync(out("../src/replay/looks/pictures/carpet.png"), carpet());
for (const [count, stacks] of Object.entries(PILES)) writeFileSync(out(`../src/replay/table/pictures/chips-${count}.svg`), pile(stacks));
