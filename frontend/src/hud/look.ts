// The HUD's look: the settings value "hud" read leniently (every window reads
// whatever an older or newer version wrote, keeping what is valid and taking
// the default for the rest), the templates kept inside it, the colour rules of
// panels and the presets of the customiser.
import { translatable } from "../frame/i18n/strings";
import {
  bandsForTableSize,
  DEFAULT_VISIBLE_STATS,
  isStatId,
  SELECTABLE_STATS,
  STATS,
  TABLE_CLASSES,
  tableClassOf,
  validBands,
  type BandsByStat,
  type StatId,
  type StatValueMode,
  type TableClass,
} from "./catalogue";

export const FONT_FAMILIES = ["system", "inter", "jetbrainsMono", "robotoCondensed", "nunito", "scienceGothic", "exo2"] as const;
type FontFamily = (typeof FONT_FAMILIES)[number];
const FONT_SIZES = [12, 13, 14, 15, 16] as const;

export const PANEL_FORMATS = [
  "extended", "compact", "tiles", "strip", "columns", "cells", "chips",
  "tower", "twoStreets", "folderTab", "spreadsheet", "ruler", "neonRail", "seatTarsk",
] as const;
export type PanelFormat = (typeof PANEL_FORMATS)[number];
export const ONE_LINE_FORMATS: readonly PanelFormat[] = ["strip", "columns", "cells", "chips", "ruler", "neonRail"];
export const ADJUSTABLE_FORMATS: readonly PanelFormat[] = ["extended", "compact", "tiles", "columns", "cells", "chips"];

export const FORMAT_NAMES: Record<PanelFormat, string> = {
  extended: translatable("Extended"),
  compact: translatable("Compact"),
  tiles: translatable("Tiles"),
  strip: translatable("Strip"),
  columns: translatable("Columns"),
  cells: translatable("Cells"),
  chips: translatable("Chips"),
  tower: translatable("Tower"),
  twoStreets: translatable("Two streets"),
  folderTab: translatable("Folder tab"),
  spreadsheet: translatable("Spreadsheet"),
  ruler: translatable("Ruler"),
  neonRail: translatable("Neon rail"),
  seatTarsk: translatable("Around the seat"),
};

/** Default panel sizes (reference pixels) before a panel has been measured. */
export const DEFAULT_PANEL_SIZES: Record<PanelFormat, { width: number; height: number }> = {
  extended: { width: 180, height: 110 },
  compact: { width: 155, height: 66 },
  tiles: { width: 170, height: 100 },
  strip: { width: 300, height: 26 },
  columns: { width: 260, height: 40 },
  cells: { width: 260, height: 26 },
  chips: { width: 290, height: 28 },
  tower: { width: 104, height: 150 },
  twoStreets: { width: 150, height: 70 },
  folderTab: { width: 230, height: 60 },
  spreadsheet: { width: 220, height: 62 },
  ruler: { width: 300, height: 34 },
  neonRail: { width: 260, height: 26 },
  seatTarsk: { width: 300, height: 180 },
};

const DRAG_KEYS = ["none", "control", "alt", "shift", "meta"] as const;
export type DragKey = (typeof DRAG_KEYS)[number];
const TEXT_WEIGHTS = ["regular", "bold", "heavy"] as const;
type TextWeight = (typeof TEXT_WEIGHTS)[number];
const POPUP_TEMPLATES = ["dense", "noteOnTop", "classic"] as const;
type PopupTemplate = (typeof POPUP_TEMPLATES)[number];
const COLOR_CATEGORIES = ["background", "border", "stat", "text"] as const;
export type ColorCategory = (typeof COLOR_CATEGORIES)[number];

interface TableStats {
  visibleStats: StatId[];
  customStats: (StatId | null)[];
}

/** The HUD's whole look, as stored under the settings key "hud". */
export interface HudLook {
  fontFamily: FontFamily;
  fontSize: number;
  format: PanelFormat;
  backgroundColor: string;
  backgroundTransparency: number;
  statGlow: number;
  textWeight: TextWeight;
  nameGlow: number;
  borderColor?: string;
  nameColor?: string;
  handsColor?: string;
  labelColor?: string;
  savedColors?: Partial<Record<ColorCategory, string[]>>;
  hiddenPresets?: Partial<Record<ColorCategory, string[]>>;
  coldColor: string;
  hotColor: string;
  visibleStats: StatId[];
  customStats: (StatId | null)[];
  statBands: Record<string, never>;
  statBandsBySize: Partial<Record<string, BandsByStat>>;
  statsByTable: Partial<Record<TableClass, TableStats>>;
  statValue: StatValueMode;
  dragKey: DragKey;
  compactWhenCrowded: boolean;
  popupTemplate: PopupTemplate;
  popupLook: "dark" | "light";
  widths?: Partial<Record<PanelFormat, number>>;
  hudTemplates?: HudTemplate[];
  activeHudTemplate?: string;
}

type TemplateSettings = Omit<HudLook, "hudTemplates" | "activeHudTemplate" | "savedColors" | "hiddenPresets" | "dragKey">;

interface HudTemplate {
  id: string;
  name: string;
  settings: TemplateSettings;
}

export const DARK_TONES = { cold: "#59aaf8", hot: "#ff5f5b" };
export const LIGHT_TONES = { cold: "#0052ab", hot: "#c50516" };

export function defaultLook(): HudLook {
  return {
    fontFamily: "system",
    fontSize: 14,
    format: "extended",
    backgroundColor: "#10141b",
    backgroundTransparency: 10,
    statGlow: 0,
    textWeight: "regular",
    nameGlow: 0,
    coldColor: DARK_TONES.cold,
    hotColor: DARK_TONES.hot,
    visibleStats: [...DEFAULT_VISIBLE_STATS],
    customStats: [null, null, null],
    statBands: {},
    statBandsBySize: {},
    statsByTable: {},
    statValue: "percent",
    dragKey: "control",
    compactWhenCrowded: true,
    popupTemplate: "dense",
    popupLook: "dark",
  };
}

// ---------------------------------------------------------------------------
// Lenient reading

const COLOR = /^#[0-9a-fA-F]{6}$/;
const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const oneOf = <T extends string>(values: readonly T[], value: unknown, fallback: T): T =>
  typeof value === "string" && (values as readonly string[]).includes(value) ? (value as T) : fallback;
const isColor = (value: unknown): value is string => typeof value === "string" && COLOR.test(value);
const isGlow = (value: unknown): value is number => typeof value === "number" && Number.isInteger(value) && value >= 0 && value <= 100 && value % 5 === 0;

function readVisible(value: unknown): StatId[] | null {
  if (!Array.isArray(value) || !value.every((id) => typeof id === "string" && (SELECTABLE_STATS as readonly string[]).includes(id))) return null;
  return value as StatId[];
}

function readCustom(value: unknown): (StatId | null)[] | null {
  if (!Array.isArray(value) || value.length !== 3 || !value.every((id) => id === null || isStatId(id))) return null;
  return value as (StatId | null)[];
}

function readColorLists(value: unknown, limit: number | null): Partial<Record<ColorCategory, string[]>> | undefined {
  if (!isObject(value)) return undefined;
  const result: Partial<Record<ColorCategory, string[]>> = {};
  for (const category of COLOR_CATEGORIES) {
    const list = value[category];
    if (!Array.isArray(list)) continue;
    const colors: string[] = [];
    for (const color of list) if (isColor(color) && !colors.includes(color.toLowerCase())) colors.push(color.toLowerCase());
    result[category] = limit === null ? colors : colors.slice(0, limit);
  }
  return result;
}

function readBands(into: BandsByStat, value: unknown): void {
  if (!isObject(value)) return;
  for (const [id, bands] of Object.entries(value)) if (isStatId(id) && validBands(STATS[id], bands)) into[id] = [bands[0], bands[1]];
}

/** Any stored value as a complete look: what is valid is kept, the rest takes its default. */
export function readHudLook(value: unknown): HudLook {
  return readLook(value, true);
}

function readLook(value: unknown, withTemplates: boolean): HudLook {
  const look = defaultLook();
  if (!isObject(value)) return look;
  look.fontFamily = oneOf(FONT_FAMILIES, value.fontFamily, look.fontFamily);
  if ((FONT_SIZES as readonly unknown[]).includes(value.fontSize)) look.fontSize = value.fontSize as number;
  look.format = oneOf(PANEL_FORMATS, value.format, look.format);
  if (isColor(value.backgroundColor)) look.backgroundColor = value.backgroundColor;
  const transparency = value.backgroundTransparency;
  if (typeof transparency === "number" && Number.isInteger(transparency) && transparency >= 0 && transparency <= 100) look.backgroundTransparency = transparency;
  if (isGlow(value.statGlow)) look.statGlow = value.statGlow;
  look.textWeight = oneOf(TEXT_WEIGHTS, value.textWeight, look.textWeight);
  if (isGlow(value.nameGlow)) look.nameGlow = value.nameGlow;
  for (const key of ["borderColor", "nameColor", "handsColor", "labelColor"] as const) if (isColor(value[key])) look[key] = value[key] as string;
  const saved = readColorLists(value.savedColors, 8);
  if (saved) look.savedColors = saved;
  const hidden = readColorLists(value.hiddenPresets, null);
  if (hidden) look.hiddenPresets = hidden;
  if (isColor(value.coldColor)) look.coldColor = value.coldColor;
  if (isColor(value.hotColor)) look.hotColor = value.hotColor;
  look.visibleStats = readVisible(value.visibleStats) ?? look.visibleStats;
  look.customStats = readCustom(value.customStats) ?? look.customStats;
  // Older versions kept one set of bands, then one per table class; both fold into per-size bands.
  for (let size = 2; size <= 10; size++) {
    const bands: BandsByStat = {};
    if (size === 6) readBands(bands, value.statBands);
    if (isObject(value.statBandsByTable)) readBands(bands, value.statBandsByTable[tableClassOf(size)]);
    if (isObject(value.statBandsBySize)) readBands(bands, value.statBandsBySize[String(size)]);
    if (Object.keys(bands).length > 0) look.statBandsBySize[String(size)] = bands;
  }
  if (isObject(value.statsByTable)) {
    for (const tableClass of TABLE_CLASSES) {
      const entry = value.statsByTable[tableClass];
      if (!isObject(entry)) continue;
      const visible = readVisible(entry.visibleStats);
      const custom = readCustom(entry.customStats);
      if (visible && custom) look.statsByTable[tableClass] = { visibleStats: visible, customStats: custom };
    }
  }
  look.statValue = oneOf(["percent", "count", "both"] as const, value.statValue, look.statValue);
  look.dragKey = oneOf(DRAG_KEYS, value.dragKey, look.dragKey);
  if (typeof value.compactWhenCrowded === "boolean") look.compactWhenCrowded = value.compactWhenCrowded;
  look.popupTemplate = oneOf(POPUP_TEMPLATES, value.popupTemplate, look.popupTemplate);
  look.popupLook = oneOf(["dark", "light"] as const, value.popupLook, look.popupLook);
  if (isObject(value.widths)) {
    const widths: Partial<Record<PanelFormat, number>> = {};
    for (const [format, width] of Object.entries(value.widths)) {
      if ((ADJUSTABLE_FORMATS as readonly string[]).includes(format) && typeof width === "number" && width >= 2 && width <= 120) widths[format as PanelFormat] = width;
    }
    if (Object.keys(widths).length > 0) look.widths = widths;
  }
  if (withTemplates && Array.isArray(value.hudTemplates)) {
    const templates: HudTemplate[] = [];
    for (const entry of value.hudTemplates) {
      if (templates.length === 3) break;
      if (!isObject(entry) || typeof entry.id !== "string" || entry.id === "" || templates.some((t) => t.id === entry.id)) continue;
      if (typeof entry.name !== "string" || entry.name.trim() === "") continue;
      templates.push({ id: entry.id, name: entry.name.trim().slice(0, 30), settings: templateSettings(readLook(entry.settings, false)) });
    }
    if (templates.length > 0) {
      look.hudTemplates = templates;
      look.activeHudTemplate = templates.some((t) => t.id === value.activeHudTemplate) ? (value.activeHudTemplate as string) : templates[0].id;
    }
  }
  return look;
}

/** A look without the keys that belong to the HUD as a whole rather than to one template. */
function templateSettings(look: HudLook): TemplateSettings {
  const { hudTemplates: _t, activeHudTemplate: _a, savedColors: _s, hiddenPresets: _h, dragKey: _d, ...settings } = look;
  return settings;
}

/** The look at one table: that table class's own statistics when set, and the bands of its size. */
export function lookForTable(look: HudLook, seats: number | null): HudLook & { bands: BandsByStat } {
  const own = seats === null ? undefined : look.statsByTable[tableClassOf(seats)];
  return {
    ...look,
    ...(own ? { visibleStats: own.visibleStats, customStats: own.customStats } : {}),
    bands: bandsForTableSize(look, seats),
  };
}

/** Sets or removes one format's width; no widths removes the key. */
export function setWidth(look: HudLook, format: PanelFormat, width: number | null): HudLook {
  const widths = { ...look.widths };
  if (width === null) delete widths[format];
  else widths[format] = width;
  const next: HudLook = { ...look, widths };
  if (Object.keys(widths).length === 0) delete next.widths;
  return next;
}

// ---------------------------------------------------------------------------
// Templates

const MAX_TEMPLATES = 3;

/** Keeps the current look in the active template (if any). */
function withActiveUpdated(look: HudLook): HudTemplate[] {
  return (look.hudTemplates ?? []).map((template) =>
    template.id === look.activeHudTemplate ? { ...template, settings: templateSettings(look) } : template,
  );
}

export function saveTemplate(look: HudLook, name: string): HudLook {
  const trimmed = name.trim();
  const templates = look.hudTemplates ?? [];
  if (templates.length >= MAX_TEMPLATES || trimmed === "") return look;
  const kept = withActiveUpdated(look);
  let number = kept.length + 1;
  while (kept.some((template) => template.id === `t${number}`)) number++;
  const created: HudTemplate = { id: `t${number}`, name: trimmed.slice(0, 30), settings: templateSettings(look) };
  return { ...look, hudTemplates: [...kept, created], activeHudTemplate: created.id };
}

export function useTemplate(look: HudLook, id: string): HudLook {
  if (look.activeHudTemplate === id) return look;
  const templates = withActiveUpdated(look);
  const chosen = templates.find((template) => template.id === id);
  if (!chosen) return look;
  return {
    ...readLook(chosen.settings, false),
    ...(look.savedColors ? { savedColors: look.savedColors } : {}),
    ...(look.hiddenPresets ? { hiddenPresets: look.hiddenPresets } : {}),
    dragKey: look.dragKey,
    compactWhenCrowded: look.compactWhenCrowded,
    hudTemplates: templates,
    activeHudTemplate: id,
  };
}

export function renameTemplate(look: HudLook, id: string, name: string): HudLook {
  const trimmed = name.trim().slice(0, 30);
  if (trimmed === "" || !look.hudTemplates) return look;
  return { ...look, hudTemplates: look.hudTemplates.map((template) => (template.id === id ? { ...template, name: trimmed } : template)) };
}

export function deleteTemplate(look: HudLook, id: string): HudLook {
  const remaining = (look.hudTemplates ?? []).filter((template) => template.id !== id);
  if (remaining.length === (look.hudTemplates ?? []).length) return look;
  if (remaining.length === 0) {
    const { hudTemplates: _t, activeHudTemplate: _a, ...rest } = look;
    return rest;
  }
  if (look.activeHudTemplate !== id) return { ...look, hudTemplates: remaining };
  // The active one went: the first remaining one takes over, as if chosen.
  const chosen = remaining[0];
  return {
    ...readLook(chosen.settings, false),
    ...(look.savedColors ? { savedColors: look.savedColors } : {}),
    ...(look.hiddenPresets ? { hiddenPresets: look.hiddenPresets } : {}),
    dragKey: look.dragKey,
    compactWhenCrowded: look.compactWhenCrowded,
    hudTemplates: remaining,
    activeHudTemplate: chosen.id,
  };
}

/** The word, a blank and the first number from 1 not yet used by a template name. */
export function newTemplateName(look: HudLook, word: string): string {
  const names = new Set((look.hudTemplates ?? []).map((template) => template.name));
  let number = 1;
  while (names.has(`${word} ${number}`)) number++;
  return `${word} ${number}`;
}

// ---------------------------------------------------------------------------
// Colours

function channel(hex: string, at: number): number {
  const value = parseInt(hex.slice(at, at + 2), 16) / 255;
  return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
}

/** The relative luminance of "#rrggbb". */
function luminance(color: string): number {
  return 0.2126 * channel(color, 1) + 0.7152 * channel(color, 3) + 0.0722 * channel(color, 5);
}

function contrast(a: string, b: string): number {
  const [la, lb] = [luminance(a), luminance(b)];
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

const LIGHT_TEXT = "#e9ebef";
const DARK_TEXT = "#1c1f24";

export type Surface = "dark" | "light";

/** Dark when light text reads at least as well on it as dark text. */
export function surfaceOf(color: string): Surface {
  return contrast(color, LIGHT_TEXT) >= contrast(color, DARK_TEXT) ? "dark" : "light";
}

/** The text colour of panels on a background. */
export function textColorOn(background: string): string {
  return surfaceOf(background) === "dark" ? LIGHT_TEXT : DARK_TEXT;
}

/** Numbers read well on it: contrast of at least 4.5 with its surface's text. */
export function readable(color: string): boolean {
  return contrast(color, textColorOn(color)) >= 4.5;
}

export function visibleOn(color: string, background: string): boolean {
  return contrast(color, background) >= 3;
}

export function defaultTones(surface: Surface): { cold: string; hot: string } {
  return surface === "dark" ? DARK_TONES : LIGHT_TONES;
}

/** The new background; tone colours that were the old surface's defaults follow to the new surface's. */
export function changeBackground(look: HudLook, color: string): HudLook {
  const before = defaultTones(surfaceOf(look.backgroundColor));
  const after = defaultTones(surfaceOf(color));
  const same = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();
  return {
    ...look,
    backgroundColor: color,
    coldColor: same(look.coldColor, before.cold) ? after.cold : look.coldColor,
    hotColor: same(look.hotColor, before.hot) ? after.hot : look.hotColor,
  };
}

export interface NamedColor {
  name: string;
  color: string;
}

export const BACKGROUND_PRESETS: readonly NamedColor[] = [
  { name: translatable("Graphite"), color: "#10141b" },
  { name: translatable("Black"), color: "#000000" },
  { name: translatable("Navy"), color: "#112b4e" },
  { name: translatable("Forest"), color: "#0f3424" },
  { name: translatable("Burgundy"), color: "#3f1320" },
  { name: translatable("Paper"), color: "#f2f3f5" },
  { name: translatable("White"), color: "#ffffff" },
];

export const LINE_PRESETS: readonly NamedColor[] = [
  { name: translatable("Red"), color: "#ff2600" },
  { name: translatable("Orange"), color: "#ff9300" },
  { name: translatable("Yellow"), color: "#fffb00" },
  { name: translatable("Green"), color: "#00f900" },
  { name: translatable("Cyan"), color: "#00fdff" },
  { name: translatable("Blue"), color: "#0433ff" },
  { name: translatable("White"), color: "#ffffff" },
];

export const DARK_TONE_PRESETS: readonly NamedColor[] = [
  { name: translatable("Blue"), color: "#59aaf8" },
  { name: translatable("Teal"), color: "#6cd7e3" },
  { name: translatable("Green"), color: "#5edb81" },
  { name: translatable("Violet"), color: "#b48df4" },
  { name: translatable("Pink"), color: "#fb7cbd" },
  { name: translatable("Amber"), color: "#fcba43" },
  { name: translatable("Red"), color: "#ff5f5b" },
];

export const LIGHT_TONE_PRESETS: readonly NamedColor[] = [
  { name: translatable("Blue"), color: "#0052ab" },
  { name: translatable("Teal"), color: "#007283" },
  { name: translatable("Green"), color: "#00792f" },
  { name: translatable("Violet"), color: "#6f3bb2" },
  { name: translatable("Amber"), color: "#a75c00" },
  { name: translatable("Red"), color: "#c50516" },
];

/** A colour kept: a hidden preset comes back, anything else joins the front of the saved colours. */
export function keepColor(look: HudLook, category: ColorCategory, color: string, presets: readonly NamedColor[]): HudLook {
  const lower = color.toLowerCase();
  if (presets.some((preset) => preset.color === lower)) {
    const hidden = (look.hiddenPresets?.[category] ?? []).filter((entry) => entry !== lower);
    return { ...look, hiddenPresets: { ...look.hiddenPresets, [category]: hidden } };
  }
  const saved = [lower, ...(look.savedColors?.[category] ?? []).filter((entry) => entry !== lower)].slice(0, 8);
  return { ...look, savedColors: { ...look.savedColors, [category]: saved } };
}

/** A colour dropped: a saved one is forgotten, a preset is hidden. */
export function dropColor(look: HudLook, category: ColorCategory, color: string, presets: readonly NamedColor[]): HudLook {
  const lower = color.toLowerCase();
  if (presets.some((preset) => preset.color === lower)) {
    const hidden = look.hiddenPresets?.[category] ?? [];
    return hidden.includes(lower) ? look : { ...look, hiddenPresets: { ...look.hiddenPresets, [category]: [...hidden, lower] } };
  }
  return { ...look, savedColors: { ...look.savedColors, [category]: (look.savedColors?.[category] ?? []).filter((entry) => entry !== lower) } };
}

export function restoreColors(look: HudLook, category: ColorCategory): HudLook {
  return { ...look, hiddenPresets: { ...look.hiddenPresets, [category]: [] } };
}

/** The presets of a category the user has not hidden. */
export function shownPresets(look: HudLook, category: ColorCategory, presets: readonly NamedColor[]): NamedColor[] {
  const hidden = look.hiddenPresets?.[category] ?? [];
  return presets.filter((preset) => !hidden.includes(preset.color));
}

/** The background of a panel: the colour with its transparency, or none at 100. */
export function panelBackground(look: HudLook): string | null {
  if (look.backgroundTransparency >= 100) return null;
  return `color-mix(in srgb, ${look.backgroundColor} ${100 - look.backgroundTransparency}%, transparent)`;
}

/** A tone colour's glow: mixed towards white and given a two-layer shadow. */
export function glowStyle(color: string, glow: number): { color: string; textShadow?: string } {
  if (glow <= 0) return { color };
  const mixed = `color-mix(in srgb, ${color} ${100 - glow / 5}%, white)`;
  return {
    color: mixed,
    textShadow: `0 0 ${0.05 + glow / 1000}em ${mixed}, 0 0 ${0.2 + glow / 200}em color-mix(in srgb, ${color} ${50 + glow / 2}%, transparent)`,
  };
}

// ---------------------------------------------------------------------------
// Hand counts and shown statistics

/** Below 1000 the number; from 1000 on thousands with one decimal and "k". */
export function handCountText(hands: number, format: (n: number, digits: number) => string): string {
  if (hands < 1000) return format(hands, 0);
  return `${format(Math.floor(hands / 100) / 10, 1)}k`;
}

// ---------------------------------------------------------------------------
// Presets of the customiser

export interface Preset {
  id: string;
  name: string;
  format: PanelFormat;
  fontFamily: FontFamily;
  fontSize: number;
  backgroundColor: string;
  borderColor?: string;
  cold?: string;
  hot?: string;
}

const classic = defaultLook();

export const PRESETS: readonly Preset[] = [
  { id: "classic", name: translatable("Classic"), format: classic.format, fontFamily: classic.fontFamily, fontSize: classic.fontSize, backgroundColor: classic.backgroundColor },
  { id: "grinder", name: translatable("Grinder"), format: "compact", fontFamily: "robotoCondensed", fontSize: 14, backgroundColor: "#000000" },
  { id: "tarskViolet", name: translatable("Tarsk violet"), format: "tiles", fontFamily: "inter", fontSize: 13, backgroundColor: "#1e1533", borderColor: "#8b5cf6", cold: "#7dd3fc", hot: "#fb7185" },
  { id: "columns", name: translatable("Columns"), format: "columns", fontFamily: "robotoCondensed", fontSize: 13, backgroundColor: "#161a22" },
  { id: "cells", name: translatable("Cells"), format: "cells", fontFamily: "inter", fontSize: 13, backgroundColor: "#1f2430" },
  { id: "chips", name: translatable("Chips"), format: "chips", fontFamily: "inter", fontSize: 13, backgroundColor: "#10141b" },
  { id: "tower", name: translatable("Tower"), format: "tower", fontFamily: "inter", fontSize: 13, backgroundColor: "#161a22" },
  { id: "twoStreets", name: translatable("Two streets"), format: "twoStreets", fontFamily: "robotoCondensed", fontSize: 13, backgroundColor: "#161a22" },
  { id: "folderTab", name: translatable("Folder tab"), format: "folderTab", fontFamily: "inter", fontSize: 13, backgroundColor: "#161a22" },
  { id: "spreadsheet", name: translatable("Spreadsheet"), format: "spreadsheet", fontFamily: "robotoCondensed", fontSize: 13, backgroundColor: "#ffffff", borderColor: "#b3b3b3" },
  { id: "ruler", name: translatable("Ruler"), format: "ruler", fontFamily: "robotoCondensed", fontSize: 14, backgroundColor: "#161a22" },
  { id: "neonRail", name: translatable("Neon rail"), format: "neonRail", fontFamily: "inter", fontSize: 13, backgroundColor: "#130f1f", borderColor: "#a855f7" },
  { id: "midnightStrip", name: translatable("Midnight strip"), format: "strip", fontFamily: "jetbrainsMono", fontSize: 13, backgroundColor: "#0b0f17", cold: "#6cb6ff", hot: "#ff7b72" },
  { id: "navyCells", name: translatable("Navy cells"), format: "cells", fontFamily: "inter", fontSize: 13, backgroundColor: "#0f1e3d", borderColor: "#d4af37", cold: "#93c5fd", hot: "#fca5a5" },
  { id: "lightStrip", name: translatable("Light strip"), format: "strip", fontFamily: "system", fontSize: 13, backgroundColor: "#ffffff" },
  { id: "seatTarsk", name: translatable("Tarsk seat"), format: "seatTarsk", fontFamily: "robotoCondensed", fontSize: 13, backgroundColor: "#110f1a", borderColor: "#8b5cf6", cold: "#7dd3fc", hot: "#fb7185" },
];

function presetTones(preset: Preset): { cold: string; hot: string } {
  const tones = defaultTones(surfaceOf(preset.backgroundColor));
  return { cold: preset.cold ?? tones.cold, hot: preset.hot ?? tones.hot };
}

/** Applies a preset's look, keeping everything else of the user's. */
export function applyPreset(look: HudLook, preset: Preset): HudLook {
  const tones = presetTones(preset);
  const next: HudLook = {
    ...look,
    format: preset.format,
    fontFamily: preset.fontFamily,
    fontSize: preset.fontSize,
    backgroundColor: preset.backgroundColor,
    coldColor: tones.cold,
    hotColor: tones.hot,
    visibleStats: [...DEFAULT_VISIBLE_STATS],
  };
  if (preset.borderColor) next.borderColor = preset.borderColor;
  else delete next.borderColor;
  delete next.widths;
  return next;
}

/** The preset a look is, if any. */
export function presetOf(look: HudLook): Preset | null {
  const same = (a: string | undefined, b: string | undefined) => (a ?? "").toLowerCase() === (b ?? "").toLowerCase();
  const defaults = [...DEFAULT_VISIBLE_STATS].sort().join();
  return (
    PRESETS.find((preset) => {
      const tones = presetTones(preset);
      return (
        look.format === preset.format &&
        look.fontFamily === preset.fontFamily &&
        look.fontSize === preset.fontSize &&
        same(look.backgroundColor, preset.backgroundColor) &&
        same(look.borderColor, preset.borderColor) &&
        same(look.coldColor, tones.cold) &&
        same(look.hotColor, tones.hot) &&
        [...look.visibleStats].sort().join() === defaults &&
        look.widths === undefined
      );
    }) ?? null
  );
}

/** "Back to the default look": Classic, with transparency, values, glows and weight reset and no text colours. */
export function defaultLookKeeping(look: HudLook): HudLook {
  const base = defaultLook();
  const next = applyPreset(look, PRESETS[0]);
  next.backgroundTransparency = base.backgroundTransparency;
  next.statValue = base.statValue;
  next.statGlow = base.statGlow;
  next.nameGlow = base.nameGlow;
  next.textWeight = base.textWeight;
  delete next.nameColor;
  delete next.handsColor;
  delete next.labelColor;
  return next;
}
