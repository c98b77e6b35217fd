// The odds calculator's looks and card designs, kept in the settings under
// "oddsCalculator" as {look, deck}. A look draws the same table and results in
// its own colours; a deck colours the cards as the replayer's design of that
// name does. A deck of null follows the replayer's own choice.
import { translatable } from "../../frame/i18n/strings";
import { DECKS, type DeckId } from "../../replay/cards/decks";
import { readReplayerSettings } from "../../replay/settings/replayerSettings";

export { DECKS, cardColors, deckOf, type Deck, type DeckId } from "../../replay/cards/decks";

export type LookId = "arctic" | "default" | "casino" | "goldNoir" | "emerald" | "violet" | "carbon" | "roseGold";


/** How a look draws the table: colours, and which way the chances are shown. */
export interface Look {
  id: LookId;
  label: string;
  description: string;
  /** The page behind the table while expanded, the felt, the rail and its width. */
  page: string;
  felt: string;
  rail: string;
  railWidth: number;
  /** A glow around the rail, or none. */
  glow: string | null;
  /** Text on the felt, the leader's badge and its text, other badges. */
  ink: string;
  lead: string;
  leadInk: string;
  badge: string;
  /** Chances as filling bars, players on name plates, big numbers in the lead colour. */
  bars: boolean;
  plates: boolean;
  big: boolean;
}

export const LOOKS: readonly Look[] = [
  {
    id: "arctic",
    label: translatable("Light"),
    description: translatable("A light page and a pale grey table, for the light theme."),
    page: "#f3f5f8",
    felt: "#e4e8ee",
    rail: "#c5ccd6",
    railWidth: 12,
    glow: null,
    ink: "#1f2933",
    lead: "#2563eb",
    leadInk: "#ffffff",
    badge: "rgba(255,255,255,0.85)",
    bars: false,
    plates: false,
    big: false,
  },
  {
    id: "default",
    label: translatable("Classic"),
    description: translatable("Tarsk HUD’s own: an oval felt, chances and outs by each seat."),
    page: "var(--color-app)",
    felt: "var(--color-felt)",
    rail: "var(--color-felt-rail)",
    railWidth: 14,
    glow: null,
    ink: "rgba(255,255,255,0.85)",
    lead: "var(--color-equity-leading)",
    leadInk: "#ffffff",
    badge: "rgba(0,0,0,0.3)",
    bars: false,
    plates: false,
    big: false,
  },
  {
    id: "casino",
    label: translatable("Casino"),
    description: translatable("The replayer’s oak table and green felt, players on name plates."),
    page: "#1b120b",
    felt: "radial-gradient(ellipse at center, #2f8a4c 0%, #1d6436 70%, #174f2b 100%)",
    rail: "#7b4a26",
    railWidth: 18,
    glow: null,
    ink: "#f6ecd8",
    lead: "#d9a441",
    leadInk: "#1b120b",
    badge: "rgba(27,18,11,0.75)",
    bars: false,
    plates: true,
    big: false,
  },
  {
    id: "goldNoir",
    label: translatable("Modern"),
    description: translatable("Black and gold: a thin gold rail, gold badges and button."),
    page: "#0b0b0c",
    felt: "#141416",
    rail: "#c9a44c",
    railWidth: 3,
    glow: null,
    ink: "#e9dcb8",
    lead: "#c9a44c",
    leadInk: "#141416",
    badge: "rgba(201,164,76,0.18)",
    bars: false,
    plates: false,
    big: false,
  },
  {
    id: "emerald",
    label: translatable("Emerald pro"),
    description: translatable("Green felt with a white rail, chances as filling bars."),
    page: "#0a2a1c",
    felt: "#0f5e3c",
    rail: "#f4f4f2",
    railWidth: 8,
    glow: null,
    ink: "#ffffff",
    lead: "#34d399",
    leadInk: "#05281a",
    badge: "rgba(0,0,0,0.35)",
    bars: true,
    plates: false,
    big: false,
  },
  {
    id: "violet",
    label: translatable("Tarsk violet"),
    description: translatable("Tarsk HUD’s own violet: a glowing rail, big numbers in the accent."),
    page: "#120d1f",
    felt: "#221a3a",
    rail: "#8b5cf6",
    railWidth: 5,
    glow: "0 0 28px rgba(139,92,246,0.7)",
    ink: "#e4dcff",
    lead: "#a78bfa",
    leadInk: "#120d1f",
    badge: "rgba(0,0,0,0.35)",
    bars: false,
    plates: false,
    big: true,
  },
  {
    id: "carbon",
    label: translatable("Carbon orange"),
    description: translatable("Carbon grey with a racing-orange rail and bars."),
    page: "#151517",
    felt: "repeating-linear-gradient(45deg, #2a2b2f 0 6px, #25262a 6px 12px)",
    rail: "#ff6a13",
    railWidth: 6,
    glow: null,
    ink: "#f1f1f1",
    lead: "#ff6a13",
    leadInk: "#151517",
    badge: "rgba(0,0,0,0.4)",
    bars: true,
    plates: false,
    big: false,
  },
  {
    id: "roseGold",
    label: translatable("Rose gold"),
    description: translatable("Black with rose gold: the rail, the badges, big numbers."),
    page: "#0a0909",
    felt: "#121012",
    rail: "#e0a995",
    railWidth: 4,
    glow: null,
    ink: "#f3d9cf",
    lead: "#e0a995",
    leadInk: "#121012",
    badge: "rgba(224,169,149,0.16)",
    bars: false,
    plates: false,
    big: true,
  },
];

export const DEFAULT_LOOK: LookId = "arctic";
/**
 * The look of the dark theme while the user has picked none: the Light look
 * is made for the light theme, and would stay a pale table on a dark page.
 */
export const DARK_DEFAULT_LOOK: LookId = "default";

export interface OddsSettings {
  look: LookId;
  /** Null: the replayer's own design. */
  deck: DeckId | null;
}

function isLook(value: unknown): value is LookId {
  return LOOKS.some((look) => look.id === value);
}

function isDeck(value: unknown): value is DeckId {
  return DECKS.some((deck) => deck.id === value);
}

/**
 * The stored "oddsCalculator" value as settings: no object gives the defaults;
 * an unknown deck follows the replayer. A look not picked is the theme's own.
 */
export function readOddsSettings(stored: unknown, theme: "light" | "dark" = "light"): OddsSettings {
  const unpicked = theme === "dark" ? DARK_DEFAULT_LOOK : DEFAULT_LOOK;
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return { look: unpicked, deck: "standard" };
  const { look, deck } = stored as Record<string, unknown>;
  return { look: isLook(look) ? look : unpicked, deck: isDeck(deck) ? deck : null };
}

/** The deck the stored replayer settings use (older names read as their successors). */
export function replayerDeck(stored: unknown): DeckId {
  return readReplayerSettings(stored).deck;
}

export function lookOf(id: LookId): Look {
  return LOOKS.find((look) => look.id === id) ?? LOOKS[0];
}

/**
 * The scale of the expanded page: the content's natural size fitted into the
 * window, between half and two and a half times.
 */
export function expandedScale(content: { width: number; height: number }, window: { width: number; height: number }): number {
  if (content.width <= 0 || content.height <= 0) return 1;
  const fit = Math.min(window.width / content.width, window.height / content.height);
  return Math.min(2.5, Math.max(0.5, fit));
}

/** Side by side when the window is at least 1.4 times as wide as high; else stacked, 1150 pixels wide. */
export function sideBySide(window: { width: number; height: number }): boolean {
  return window.height > 0 && window.width / window.height >= 1.4;
}

/** Whether a pointer that went down at `from` has moved far enough to start a drag. */
export function dragStarted(from: { x: number; y: number }, now: { x: number; y: number }): boolean {
  return Math.hypot(now.x - from.x, now.y - from.y) >= 5;
}
