// The "Neon lounge" table, drawn as one SVG picture over the felt box and 72 px
// around it: a raised padded rail on a floor shadow, its front face, the wall
// under the rail with a cyan neon strip, the teal felt with a fine grain and
// the neon's light on its edge, the rail's top with a crest and the lamp's
// reflection. Every part is an outline of the table inset by some distance,
// with its upper and lower halves moved down by their own amounts (which
// stretches the sides), so that the rail reads as raised above the felt.
import type { Theme } from "../../frame/theme";
import type { TableShape } from "./tableLooks";
import { memoStore } from "../../frame/stores/stores";

const AROUND = 72;
const HEIGHT = 505;
const NEON = "#4af0ff";

interface Palette {
  rail: string;
  crest: string;
  face: [string, string, string];
  felt: [string, string, string];
  shadow: number;
  glow: number;
}

const PALETTES: Record<Theme, Palette> = {
  dark: { rail: "#1b1f24", crest: "rgba(255, 255, 255, 0.1)", face: ["#0d1013", "#08090b", "#030404"], felt: ["#196770", "#135a63", "#0e4750"], shadow: 1, glow: 1 },
  light: { rail: "#6a7584", crest: "rgba(255, 255, 255, 0.2)", face: ["#4b5563", "#3e4753", "#303741"], felt: ["#1d727c", "#17656f", "#11545e"], shadow: 0.6, glow: 1.5 },
};

const n = (value: number) => Number(value.toFixed(2));

/**
 * The outline of a table `width` x 505, inset by `inset`, its upper half moved
 * down by `top` and its lower half by `bottom` (negative: up).
 */
export function outline(shape: TableShape, width: number, inset: number, top: number, bottom: number): string {
  const middle = HEIGHT / 2;
  const left = inset;
  const right = width - inset;
  if (shape === "stadium") {
    const r = (HEIGHT - 2 * inset) / 2;
    return [
      `M${n(left)} ${n(middle + top)}`,
      `A${n(r)} ${n(r)} 0 0 1 ${n(left + r)} ${n(inset + top)}`,
      `H${n(right - r)}`,
      `A${n(r)} ${n(r)} 0 0 1 ${n(right)} ${n(middle + top)}`,
      `V${n(middle + bottom)}`,
      `A${n(r)} ${n(r)} 0 0 1 ${n(right - r)} ${n(HEIGHT - inset + bottom)}`,
      `H${n(left + r)}`,
      `A${n(r)} ${n(r)} 0 0 1 ${n(left)} ${n(middle + bottom)}`,
      "Z",
    ].join("");
  }
  const rx = width / 2 - inset;
  const ry = HEIGHT / 2 - inset;
  return [
    `M${n(left)} ${n(middle + top)}`,
    `A${n(rx)} ${n(ry)} 0 0 1 ${n(right)} ${n(middle + top)}`,
    `V${n(middle + bottom)}`,
    `A${n(rx)} ${n(ry)} 0 0 1 ${n(left)} ${n(middle + bottom)}`,
    "Z",
  ].join("");
}

const blur = (id: string, deviation: number) =>
  `<filter id="${id}" x="-20%" y="-40%" width="140%" height="180%"><feGaussianBlur stdDeviation="${deviation}"/></filter>`;

/** The neon picture's SVG text for a felt of `width` (890 without extra width). */
export function neonSvg(theme: Theme, shape: TableShape, width = 890): string {
  const p = PALETTES[theme];
  const glow = (value: number) => n(Math.min(1, value * p.glow));
  const o = (inset: number, top: number, bottom = top) => outline(shape, width, inset, top, bottom);
  const outer = o(0, -6);
  const wallTop = o(30, -12);
  const feltEdge = o(30, 0);
  const box = `${-AROUND} ${-AROUND} ${width + 2 * AROUND} ${HEIGHT + 2 * AROUND}`;
  const defs = [
    blur("b1", 1),
    blur("b2", 2),
    blur("b5", 5),
    blur("b10", 10),
    blur("b22", 22),
    `<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${p.face[0]}"/><stop offset="0.5" stop-color="${p.face[1]}"/><stop offset="1" stop-color="${p.face[2]}"/></linearGradient>`,
    `<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.04"/><stop offset="1" stop-color="#fff" stop-opacity="0.14"/></linearGradient>`,
    `<radialGradient id="felt" cx="50%" cy="40%" r="60%"><stop offset="0" stop-color="${p.felt[0]}"/><stop offset="0.55" stop-color="${p.felt[1]}"/><stop offset="1" stop-color="${p.felt[2]}"/></radialGradient>`,
    `<linearGradient id="light" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.08"/><stop offset="0.45" stop-color="#fff" stop-opacity="0"/><stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.22"/></linearGradient>`,
    `<linearGradient id="lip" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.42"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.1"/><stop offset="1" stop-color="#fff" stop-opacity="0.26"/></linearGradient>`,
    `<filter id="grain" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.8" numOctaves="2" result="noise"/><feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 0.07 0"/></filter>`,
    `<clipPath id="wall"><path d="${wallTop}"/></clipPath>`,
    `<clipPath id="feltArea"><path d="${feltEdge}"/></clipPath>`,
    `<clipPath id="railTop"><path d="${outer}${wallTop}" clip-rule="evenodd"/></clipPath>`,
  ].join("");

  const parts = [
    // Floor shadows.
    `<path d="${o(0, 48)}" fill="#000" opacity="${n(0.6 * p.shadow)}" filter="url(#b22)"/>`,
    `<path d="${o(0, 27)}" fill="#000" opacity="${n(0.8 * p.shadow)}" filter="url(#b5)"/>`,
    // The rail's front face and its rim.
    `<path d="${o(0, -6, 22)}" fill="url(#face)"/>`,
    `<path d="${o(0, 22)}" fill="none" stroke="url(#rim)" stroke-width="1.5" transform="translate(0 -0.75)"/>`,
    // The wall under the rail, with the neon strip along the felt.
    `<g clip-path="url(#wall)"><rect x="${-AROUND}" y="${-AROUND}" width="${width + 2 * AROUND}" height="${HEIGHT + 2 * AROUND}" fill="${p.rail}"/>`,
    `<path d="${o(30, -3)}" fill="none" stroke="${NEON}" stroke-width="24" opacity="${glow(0.3)}" filter="url(#b5)"/>`,
    `<path d="${o(30, -3)}" fill="none" stroke="${NEON}" stroke-width="8" opacity="${glow(0.35)}" filter="url(#b2)"/>`,
    `<path d="${o(30, -3)}" fill="none" stroke="${NEON}" stroke-width="1.4"/>`,
    `<path d="${o(30, -3)}" fill="none" stroke="#dcfbff" stroke-width="0.6" opacity="0.85"/></g>`,
    // The felt, its grain and the neon's light on its edge.
    `<path d="${feltEdge}" fill="url(#felt)"/>`,
    `<g clip-path="url(#feltArea)"><rect x="0" y="0" width="${width}" height="${HEIGHT}" filter="url(#grain)"/>`,
    `<path d="${feltEdge}" fill="none" stroke="${NEON}" stroke-width="26" opacity="${glow(0.3)}" filter="url(#b10)"/>`,
    `<path d="${feltEdge}" fill="none" stroke="${NEON}" stroke-width="8" opacity="${glow(0.5)}" filter="url(#b2)"/></g>`,
    // The rail's top: its colour, a soft crest, the light and the lamp's reflection.
    `<path d="${outer}${wallTop}" fill="${p.rail}" fill-rule="evenodd"/>`,
    `<g clip-path="url(#railTop)">`,
    `<path d="${o(21, -9)}" fill="none" stroke="${p.crest}" stroke-width="30" filter="url(#b5)"/>`,
    `<rect x="${-AROUND}" y="-6" width="${width + 2 * AROUND}" height="${HEIGHT}" fill="url(#light)"/>`,
    `<ellipse cx="${n(width / 2)}" cy="0" rx="${n(width * 0.2)}" ry="9" fill="#fff" opacity="0.06" filter="url(#b10)"/></g>`,
    // The wall's top edge catching the neon, and the rail's outer lip.
    `<path d="${wallTop}" fill="none" stroke="${NEON}" stroke-width="1.2" opacity="${glow(0.18)}" filter="url(#b1)"/>`,
    `<path d="${o(0.7, -6)}" fill="none" stroke="url(#lip)" stroke-width="1.4"/>`,
  ].join("");
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${box}" preserveAspectRatio="none"><defs>${defs}</defs>${parts}</svg>`;
}

// The pictures made so far, by theme, shape and width: a picture is a few
// kilobytes and the same few are asked for again at every step.
const made = memoStore.cache<string, string>("neon pictures", 64);

/** The neon picture as a data address, made once per theme, shape and width. */
export function neonPicture(theme: Theme, shape: TableShape, width = 890): string {
  return made.get(`${theme}/${shape}/${width}`, () => `data:image/svg+xml,${encodeURIComponent(neonSvg(theme, shape, width))}`);
}

/** How far the neon picture reaches beyond the felt box on every side, unscaled. */
export const NEON_AROUND = AROUND;
