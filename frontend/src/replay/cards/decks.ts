// The eight card decks: the face colour, the ink of each suit and how strong a
// face figure's tint layer is. The four solid decks turn a card over: its face
// takes the suit's colour and the ink is white (dark on the pastel deck). The
// replayer's setting picks one; the odds calculator and the lists of hands use
// the same decks.
import { translatable } from "../../frame/i18n/strings";

export type DeckId =
  | "standard"
  | "balatro"
  | "balatroHC"
  | "classic"
  | "solid"
  | "solidFourColor"
  | "solidFourColorPastel"
  | "solidFourColorMuted";

export type Suit = "s" | "h" | "d" | "c";

export interface Deck {
  id: DeckId;
  /** Shown as it stands when not translated. */
  name: string;
  translated: boolean;
  description: string;
  /** The face of a normal card. */
  face: string;
  /** The ink of each suit, or the face colour of an inverted card. */
  suits: Record<Suit, string>;
  inverted: boolean;
  /** The ink on an inverted face. */
  invertedInk: string;
  /** How opaque a face figure's tint layer is drawn. */
  tint: number;
}

const FOUR_COLOR: Record<Suit, string> = { s: "#1C1C1E", h: "#D22F3C", d: "#1F5FCC", c: "#1A8A3C" };
const BALATRO: Record<Suit, string> = { s: "#403995", h: "#F03464", d: "#F06B3F", c: "#235955" };

export const DECKS: readonly Deck[] = [
  {
    id: "standard",
    name: translatable("Four color"),
    translated: true,
    description: translatable("Four colors on white, as poker sites deal them: black spades, red hearts, blue diamonds, green clubs."),
    face: "#FFFFFF",
    suits: FOUR_COLOR,
    inverted: false,
    invertedInk: "#FFFFFF",
    tint: 0.25,
  },
  {
    id: "balatro",
    name: "Balatro",
    translated: false,
    description: translatable("Four colors on cream: violet spades, pink hearts, orange diamonds, teal clubs."),
    face: "#FDFCF9",
    suits: BALATRO,
    inverted: false,
    invertedInk: "#FFFFFF",
    tint: 0.3,
  },
  {
    id: "balatroHC",
    name: translatable("High contrast"),
    translated: true,
    description: translatable("Four colors on cream, brighter and further apart."),
    face: "#FDFCF9",
    suits: { s: "#4F31B9", h: "#F83B2F", d: "#E29000", c: "#008EE6" },
    inverted: false,
    invertedInk: "#FFFFFF",
    tint: 0.3,
  },
  {
    id: "classic",
    name: translatable("Classic"),
    translated: true,
    description: translatable("Red and black on white, as a printed deck."),
    face: "#FFFFFF",
    suits: { s: "#1C1C1E", h: "#D22F3C", d: "#D22F3C", c: "#1C1C1E" },
    inverted: false,
    invertedInk: "#FFFFFF",
    tint: 0.25,
  },
  {
    id: "solid",
    name: translatable("Solid"),
    translated: true,
    description: translatable("Each card filled in its suit color, with white ink."),
    face: "#FFFFFF",
    suits: BALATRO,
    inverted: true,
    invertedInk: "#FFFFFF",
    tint: 0.35,
  },
  {
    id: "solidFourColor",
    name: translatable("Solid four color"),
    translated: true,
    description: translatable(
      "Each card filled in its suit color, with white ink: black spades, red hearts, blue diamonds, green clubs.",
    ),
    face: "#FFFFFF",
    suits: FOUR_COLOR,
    inverted: true,
    invertedInk: "#FFFFFF",
    tint: 0.35,
  },
  {
    id: "solidFourColorPastel",
    name: translatable("Solid four color, pastel"),
    translated: true,
    description: translatable(
      "Each card filled in a soft pastel of its suit color, with dark ink: grey spades, pink hearts, light blue diamonds, mint clubs.",
    ),
    face: "#FFFFFF",
    suits: { s: "#A9AEC2", h: "#F5A9B4", d: "#A5C4F2", c: "#A6DDB8" },
    inverted: true,
    invertedInk: "#2E2A3A",
    tint: 0.3,
  },
  {
    id: "solidFourColorMuted",
    name: translatable("Solid four color, muted"),
    translated: true,
    description: translatable(
      "Each card filled in a deeper, quieter tone of its suit color, with white ink: easier on the eyes than the bright four colors.",
    ),
    face: "#FFFFFF",
    suits: { s: "#40414A", h: "#A8575E", d: "#4D6C9A", c: "#4C7A5A" },
    inverted: true,
    invertedInk: "#FFFFFF",
    tint: 0.35,
  },
];

export const DECK_IDS: readonly DeckId[] = DECKS.map((deck) => deck.id);

/** The edge of a normal card, and of an inverted one. */
export const CARD_EDGE = "rgb(20 20 30 / 0.14)";
export const INVERTED_CARD_EDGE = "rgb(255 255 255 / 0.18)";

export function deckOf(id: DeckId): Deck {
  return DECKS.find((deck) => deck.id === id) ?? DECKS[0];
}

/** The colours of a card in a deck: its face, its ink and its edge. */
export function cardColors(deck: Deck, card: string): { face: string; ink: string; edge: string } {
  const suit = deck.suits[card[1] as Suit] ?? "#1C1C1E";
  return deck.inverted
    ? { face: suit, ink: deck.invertedInk, edge: INVERTED_CARD_EDGE }
    : { face: deck.face, ink: suit, edge: CARD_EDGE };
}
