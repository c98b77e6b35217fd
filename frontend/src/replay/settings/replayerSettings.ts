// The replayer's look and behaviour, one small record kept in the settings
// under "replayer". Each window holds its own copy; a change is applied at
// once and saved as the keys it changed, which the back end lays over the
// stored record under its lock, so two windows never undo each other's choices.
import { translatable } from "../../frame/i18n/strings";
import { CARDS_MODES, type CardsMode } from "../model/cardView";
import { SPEEDS, type Speed } from "../model/steps";
import { DECK_IDS, type DeckId } from "../cards/decks";
import { FELTS, TABLE_STYLES, type FeltId, type TableShape, type TableStyle } from "../looks/tableLooks";

export type HoleCards = "tilted" | "flat";
export type AmountsUnit = "chips" | "bigBlinds";
export type TimelineKind = "waveform" | "scrubber" | "simple";

export interface ReplayerSettings {
  table: TableStyle;
  shape: TableShape;
  felt: FeltId;
  deck: DeckId;
  holeCards: HoleCards;
  amounts: AmountsUnit;
  showHud: boolean;
  showActionLog: boolean;
  speed: Speed;
  autoplay: boolean;
  cards: CardsMode;
  timeline: TimelineKind;
}

export const DEFAULT_REPLAYER_SETTINGS: Readonly<ReplayerSettings> = Object.freeze({
  table: "simple",
  shape: "ellipse",
  felt: "green",
  deck: "classic",
  holeCards: "tilted",
  amounts: "chips",
  showHud: false,
  showActionLog: false,
  speed: "normal",
  autoplay: false,
  cards: "asPlayed",
  timeline: "waveform",
});

const CHOICES: { [K in keyof ReplayerSettings]: readonly ReplayerSettings[K][] } = {
  table: TABLE_STYLES,
  shape: ["ellipse", "stadium"],
  felt: FELTS.map((felt) => felt.id),
  deck: DECK_IDS,
  holeCards: ["tilted", "flat"],
  amounts: ["chips", "bigBlinds"],
  showHud: [true, false],
  showActionLog: [true, false],
  speed: SPEEDS,
  autoplay: [true, false],
  cards: CARDS_MODES,
  timeline: ["waveform", "scrubber", "simple"],
};

// Decks renamed since: their stored names read as the decks that took their place.
const OLD_DECKS: Record<string, DeckId> = { fourColor: "balatro", twoColor: "classic" };

/** The stored value as whole settings: each key its stored value when allowed, else its default. */
export function readReplayerSettings(stored: unknown): ReplayerSettings {
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return { ...DEFAULT_REPLAYER_SETTINGS };
  const record = stored as Record<string, unknown>;
  const settings = { ...DEFAULT_REPLAYER_SETTINGS } as Record<keyof ReplayerSettings, unknown>;
  for (const key of Object.keys(CHOICES) as (keyof ReplayerSettings)[]) {
    let value = record[key];
    if (key === "deck" && typeof value === "string" && value in OLD_DECKS) value = OLD_DECKS[value];
    if ((CHOICES[key] as readonly unknown[]).includes(value)) settings[key] = value;
  }
  return settings as unknown as ReplayerSettings;
}

/** The keys whose values differ between two records. */
export function changedKeys(before: ReplayerSettings, after: ReplayerSettings): Partial<ReplayerSettings> {
  const changes: Record<string, unknown> = {};
  for (const key of Object.keys(after) as (keyof ReplayerSettings)[]) if (after[key] !== before[key]) changes[key] = after[key];
  return changes as Partial<ReplayerSettings>;
}

/** Whether every key holds its default. */
export function isDefault(settings: ReplayerSettings): boolean {
  return Object.keys(changedKeys(DEFAULT_REPLAYER_SETTINGS, settings)).length === 0;
}

export const TIMELINE_LABELS: Record<TimelineKind, string> = {
  waveform: translatable("Waveform"),
  scrubber: translatable("Waveform with scrubber"),
  simple: translatable("Simple"),
};

export const TIMELINE_DESCRIPTIONS: Record<TimelineKind, string> = {
  waveform: translatable("Every action a bar as tall as its chips, the streets under it, what is still to come dashed."),
  scrubber: translatable("The waveform with a track above it, to drag through the hand."),
  simple: translatable("A plain slider through the hand."),
};

export const SHAPE_LABELS: Record<TableShape, string> = { ellipse: translatable("Ellipse"), stadium: translatable("Stadium") };

export const HOLE_CARDS_LABELS: Record<HoleCards, string> = { tilted: translatable("Tilted"), flat: translatable("Flat") };

export const AMOUNTS_LABELS: Record<AmountsUnit, string> = { chips: translatable("Chips"), bigBlinds: translatable("Big blinds") };

export type { CardsMode, DeckId, FeltId, Speed, TableShape, TableStyle };
