// The replay table's looks as data: nine table styles, four felts and two
// shapes, each in a light and a dark variant that follows the theme, with the
// room behind the table that also colours the replay window and its timeline.
// The functions below turn a choice into CSS for the felt box and the room.
import type { CSSProperties } from "react";
import type { Theme } from "../../frame/theme";
import { translatable } from "../../frame/i18n/strings";
import carpet from "./pictures/carpet.png";
import oak from "./pictures/oak.png";

export type TableStyle = "simple" | "oak" | "neon" | "arctic" | "goldNoir" | "emerald" | "violet" | "carbon" | "roseGold";
export type LineStyle = "emerald" | "arctic" | "goldNoir" | "violet" | "carbon" | "roseGold";
export type TableShape = "ellipse" | "stadium";
export type FeltId = "green" | "emerald" | "blue" | "slate";
export type TableGroup = "simple" | "oak" | "neon" | "lines";

export const TABLE_STYLES: readonly TableStyle[] = ["simple", "oak", "neon", "arctic", "goldNoir", "emerald", "violet", "carbon", "roseGold"];

/** The line styles, in the colour picker's order. */
export const LINE_STYLES: readonly LineStyle[] = ["emerald", "arctic", "goldNoir", "violet", "carbon", "roseGold"];

export const TABLE_GROUPS: readonly TableGroup[] = ["simple", "oak", "neon", "lines"];

export interface StyleInfo {
  label: string;
  description: string;
  takesFelt: boolean;
  /** A shape the style sets when chosen. */
  shape: TableShape | null;
}

export const STYLE_INFO: Record<TableStyle, StyleInfo> = {
  simple: { label: translatable("Simple"), description: translatable("One color, no textures: the felt lit in the middle, a plain rail."), takesFelt: true, shape: null },
  oak: { label: translatable("Oak"), description: translatable("An oak rail around a woven felt, in a dark wooden room."), takesFelt: true, shape: null },
  neon: {
    label: translatable("Neon lounge"),
    description: translatable("A raised dark padded rail with a cyan neon strip under it, a teal felt, in a dim lounge."),
    takesFelt: false,
    shape: "stadium",
  },
  arctic: { label: translatable("Light"), description: translatable("A pale grey table with a thin dark rail, in a light room; dark with the dark theme."), takesFelt: false, shape: "stadium" },
  goldNoir: { label: translatable("Modern"), description: translatable("A charcoal table with a thin gold rail, in a black room; pale with the light theme."), takesFelt: false, shape: "stadium" },
  emerald: { label: translatable("Emerald pro"), description: translatable("A green felt with a thin white rail, in a dark green room; pale with the light theme."), takesFelt: false, shape: "stadium" },
  violet: { label: translatable("Tarsk violet"), description: translatable("A violet felt with a glowing violet rail, in a dark violet room; pale with the light theme."), takesFelt: false, shape: "stadium" },
  carbon: { label: translatable("Carbon orange"), description: translatable("A striped carbon felt with a racing-orange rail, in a black room; pale with the light theme."), takesFelt: false, shape: "stadium" },
  roseGold: { label: translatable("Rose gold"), description: translatable("A dark felt with a glowing rose gold rail, in a black room; pale with the light theme."), takesFelt: false, shape: "stadium" },
};

export const GROUP_INFO: Record<TableGroup, { label: string; description: string }> = {
  simple: { label: STYLE_INFO.simple.label, description: STYLE_INFO.simple.description },
  oak: { label: STYLE_INFO.oak.label, description: STYLE_INFO.oak.description },
  neon: { label: STYLE_INFO.neon.label, description: STYLE_INFO.neon.description },
  lines: { label: translatable("Lines"), description: translatable("A stadium with a thin rail, in a room of its color: six colors to pick from.") },
};

export function isLineStyle(style: TableStyle): style is LineStyle {
  return (LINE_STYLES as readonly string[]).includes(style);
}

/** The picker's group of a style. */
export function groupOf(style: TableStyle): TableGroup {
  return isLineStyle(style) ? "lines" : style;
}

export interface Felt {
  id: FeltId;
  label: string;
  felt: string;
  rail: string;
  lightFelt: string;
  lightRail: string;
}

export const FELTS: readonly Felt[] = [
  { id: "green", label: translatable("Classic green"), felt: "oklch(0.38 0.07 160)", rail: "oklch(0.24 0.03 160)", lightFelt: "oklch(0.66 0.09 160)", lightRail: "oklch(0.8 0.025 160)" },
  { id: "emerald", label: translatable("Dark emerald"), felt: "oklch(0.3 0.06 165)", rail: "oklch(0.28 0.02 250)", lightFelt: "oklch(0.58 0.08 165)", lightRail: "oklch(0.78 0.015 250)" },
  { id: "blue", label: translatable("Tournament blue"), felt: "oklch(0.36 0.08 250)", rail: "oklch(0.22 0.03 250)", lightFelt: "oklch(0.64 0.09 250)", lightRail: "oklch(0.8 0.025 250)" },
  { id: "slate", label: translatable("Slate"), felt: "oklch(0.34 0.02 250)", rail: "oklch(0.25 0.012 250)", lightFelt: "oklch(0.64 0.02 250)", lightRail: "oklch(0.8 0.01 250)" },
];

export function feltOf(id: FeltId): Felt {
  return FELTS.find((felt) => felt.id === id) ?? FELTS[0];
}

interface LineLook {
  felt: string;
  rail: string;
  glow: string | null;
}

// The base look of each line style, and the variant of the theme it is not
// by nature (arctic is light by nature; the others are dark by nature).
const LINE_LOOKS: Record<LineStyle, { natural: Theme; base: LineLook; other: Partial<LineLook> }> = {
  goldNoir: {
    natural: "dark",
    base: { felt: "oklch(0.3 0 0)", rail: "3px solid oklch(0.8 0.13 80)", glow: null },
    other: { felt: "oklch(0.9 0.02 85)", rail: "3px solid oklch(0.7 0.13 80)" },
  },
  emerald: {
    natural: "dark",
    base: { felt: "radial-gradient(ellipse, oklch(0.45 0.1 158), oklch(0.3 0.07 160))", rail: "2px solid oklch(1 0 0 / 0.8)", glow: null },
    other: { felt: "radial-gradient(ellipse, oklch(0.88 0.06 158), oklch(0.8 0.08 160))", rail: "2px solid oklch(0.4 0.08 160)" },
  },
  violet: {
    natural: "dark",
    base: {
      felt: "radial-gradient(ellipse, oklch(0.32 0.11 295), oklch(0.18 0.05 290))",
      rail: "2px solid oklch(0.72 0.19 300)",
      glow: "0 0 40px oklch(0.6 0.2 300 / 0.55)",
    },
    other: {
      felt: "radial-gradient(ellipse, oklch(0.92 0.04 295), oklch(0.84 0.07 290))",
      rail: "2px solid oklch(0.6 0.2 300)",
      glow: "0 0 30px oklch(0.6 0.2 300 / 0.25)",
    },
  },
  arctic: {
    natural: "light",
    base: { felt: "oklch(0.9 0.01 250)", rail: "2px solid oklch(0.3 0.02 250)", glow: null },
    other: { felt: "oklch(0.28 0.015 250)", rail: "2px solid oklch(0.8 0.02 250)" },
  },
  carbon: {
    natural: "dark",
    base: { felt: "repeating-linear-gradient(45deg, oklch(0.24 0 0) 0 6px, oklch(0.21 0 0) 6px 12px)", rail: "3px solid oklch(0.72 0.18 50)", glow: null },
    other: { felt: "repeating-linear-gradient(45deg, oklch(0.9 0 0) 0 6px, oklch(0.86 0 0) 6px 12px)" },
  },
  roseGold: {
    natural: "dark",
    base: {
      felt: "radial-gradient(ellipse, oklch(0.25 0.02 20), oklch(0.17 0.01 20))",
      rail: "2px solid oklch(0.78 0.08 35)",
      glow: "0 0 30px oklch(0.75 0.08 35 / 0.3)",
    },
    other: {
      felt: "radial-gradient(ellipse, oklch(0.93 0.025 30), oklch(0.86 0.04 25))",
      rail: "2px solid oklch(0.68 0.1 35)",
      glow: "0 0 30px oklch(0.7 0.09 35 / 0.25)",
    },
  },
};

/** A line style's felt, rail and glow in a theme. */
export function lineLook(style: LineStyle, theme: Theme): LineLook {
  const look = LINE_LOOKS[style];
  return theme === look.natural ? look.base : { ...look.base, ...look.other };
}

const LINE_ROOMS: Record<LineStyle, { light: string; dark: string; ink: string }> = {
  arctic: { light: "oklch(0.97 0.005 250)", dark: "oklch(0.16 0.012 250)", ink: "oklch(0.25 0.02 250)" },
  goldNoir: { light: "oklch(0.97 0.012 85)", dark: "oklch(0.12 0 0)", ink: "oklch(0.2 0 0)" },
  emerald: { light: "oklch(0.96 0.02 160)", dark: "oklch(0.16 0.03 160)", ink: "oklch(0.25 0.05 160)" },
  violet: { light: "oklch(0.97 0.015 295)", dark: "oklch(0.13 0.03 290)", ink: "oklch(0.25 0.06 290)" },
  carbon: { light: "oklch(0.96 0 0)", dark: "oklch(0.15 0 0)", ink: "oklch(0.18 0 0)" },
  roseGold: { light: "oklch(0.97 0.012 30)", dark: "oklch(0.13 0.01 20)", ink: "oklch(0.25 0.03 20)" },
};

const flat = (colour: string) => `linear-gradient(${colour}, ${colour})`;

/** The room behind the table, as a background image. */
export function roomBackground(style: TableStyle, theme: Theme): string {
  if (isLineStyle(style)) return flat(LINE_ROOMS[style][theme]);
  if (style === "oak")
    return theme === "dark"
      ? "radial-gradient(ellipse at 50% 45%, oklch(0.24 0.02 55), oklch(0.13 0.012 55) 75%)"
      : "radial-gradient(ellipse at 50% 45%, oklch(0.96 0.012 70), oklch(0.87 0.02 65) 80%)";
  if (style === "neon")
    return theme === "dark"
      ? "radial-gradient(60% 45% at 50% 48%, rgba(70, 120, 135, 0.22), transparent 70%), linear-gradient(#1b2430 0%, #121922 50%, #0b0f14 57%, #1a2026 63%, #0a0d10 100%)"
      : "radial-gradient(60% 45% at 50% 48%, rgba(255, 255, 255, 0.4), transparent 70%), linear-gradient(#e9eef3 0%, #d8dfe6 48%, #c7ced6 58%, #d9dde2 66%, #b9c0c8 100%)";
  return flat("var(--color-app)");
}

/** The felt box's border, background and shadow. */
export function feltStyle(style: TableStyle, feltId: FeltId, theme: Theme): CSSProperties {
  const felt = feltOf(feltId);
  const colour = theme === "light" ? felt.lightFelt : felt.felt;
  const rail = theme === "light" ? felt.lightRail : felt.rail;
  if (isLineStyle(style)) {
    const look = lineLook(style, theme);
    return { border: look.rail, background: look.felt, boxShadow: look.glow ?? "none" };
  }
  if (style === "neon") return { border: "none", background: "none", boxShadow: "none" };
  if (style === "oak") {
    const shade = `color-mix(in oklch, ${colour} 55%, black)`;
    return {
      border: "18px solid transparent",
      backgroundImage: [
        `url(${carpet})`,
        flat(colour),
        "linear-gradient(180deg, rgb(255 255 255 / 0.16), transparent 45%, rgb(0 0 0 / 0.3))",
        `url(${oak})`,
      ].join(", "),
      backgroundSize: "192px 192px, auto, auto, 640px 640px",
      backgroundRepeat: "repeat, no-repeat, no-repeat, repeat",
      backgroundClip: "padding-box, padding-box, border-box, border-box",
      backgroundOrigin: "padding-box, padding-box, border-box, border-box",
      backgroundBlendMode: "soft-light, normal, normal, normal",
      boxShadow: `inset 0 0 0 2px rgb(0 0 0 / 0.45), inset 0 0 60px ${shade}, 0 16px 40px rgb(0 0 0 / 0.4)`,
    };
  }
  return {
    border: `18px solid ${rail}`,
    background: `radial-gradient(closest-side, color-mix(in oklch, ${colour} 90%, white), ${colour})`,
    boxShadow: `inset 0 0 0 2px rgb(0 0 0 / 0.3), inset 0 0 48px color-mix(in oklch, ${colour} 75%, black)`,
  };
}

/** The felt's shade: what the logo on it is drawn in. */
export function feltShade(style: TableStyle, theme: Theme): string {
  return theme === "light" && (style === "simple" || style === "oak" || isLineStyle(style)) ? "rgb(0 0 0 / 0.22)" : "rgb(0 0 0 / 0.45)";
}

/** How a shape rounds the felt box. */
export function shapeRounding(shape: TableShape): CSSProperties {
  return { borderRadius: shape === "stadium" ? "9999px" : "50%" };
}

/** The colour of a line style in the colour picker: its light felt, the carbon half felt and half rail. */
export function lineSwatch(style: LineStyle): string {
  const light = lineLook(style, "light");
  if (style === "carbon") {
    const rail = light.rail.split(" solid ")[1];
    return `linear-gradient(to right, oklch(0.9 0 0) 50%, ${rail} 50%)`;
  }
  return light.felt;
}

/** The look of chip amounts: the line style's dark ink in the light theme, else white with a dark shadow. */
export function chipInk(style: TableStyle, theme: Theme): CSSProperties {
  if (theme === "light" && isLineStyle(style)) return { color: LINE_ROOMS[style].ink, textShadow: "none" };
  return { color: "#ffffff", textShadow: "0 1px 1px rgb(0 0 0 / 0.85)" };
}
