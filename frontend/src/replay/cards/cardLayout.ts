// Where a card's symbols go. Every number is a fraction of the card's width w;
// the card is 1.4 w high. Three layouts by width: the smallest cards show a big
// rank and suit, middle sizes a corner index with a big suit or a face figure,
// and cards of 70 px or more the full printed layout with pips, an ace's big
// pip or a double-ended face figure, and the index repeated upside down.

export const CARD_HEIGHT = 1.4;
export const CARD_RADIUS = 0.075;
const MARGIN = 0.08;

/** Widths below which the compact, and from which the large layout is used. */
export const COMPACT_UP_TO = 28;
export const LARGE_FROM = 70;

type Rank = "A" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9" | "10" | "J" | "Q" | "K";

/** Glyph width over rendered height, and how far right of centre its ink sits (a share of its width). */
export const RANK_GLYPHS: Record<Rank, { width: number; offset: number }> = {
  A: { width: 0.4598, offset: 0.0016 },
  "2": { width: 0.4, offset: -0.0185 },
  "3": { width: 0.4, offset: 0.0593 },
  "4": { width: 0.4537, offset: 0.0564 },
  "5": { width: 0.4, offset: -0.0081 },
  "6": { width: 0.4073, offset: -0.025 },
  "7": { width: 0.4024, offset: 0.0464 },
  "8": { width: 0.4195, offset: -0.0002 },
  "9": { width: 0.4073, offset: 0.0249 },
  "10": { width: 0.789, offset: 0.0706 },
  J: { width: 0.2573, offset: 0.1705 },
  Q: { width: 0.4402, offset: -0.0146 },
  K: { width: 0.4415, offset: -0.0942 },
};

// The rank symbols' box: 820 units high, the cap 700 of them, 20 above it.
const GLYPH_BOX = 820;
const CAP = 700;
const ABOVE_CAP = 20;

const SUIT_SYMBOLS: Record<string, string> = { s: "suit-spade", h: "suit-heart", d: "suit-diamond", c: "suit-club" };

/** Face figures: height over width. */
const FIGURES: Record<"J" | "Q" | "K", { ratio: number; line: string; tint: string | null }> = {
  K: { ratio: 1.0858, line: "face-K-line", tint: "face-K-tint" },
  Q: { ratio: 1.5417, line: "face-Q-line", tint: null },
  J: { ratio: 1.0855, line: "face-J-line", tint: null },
};

export interface CardSymbol {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  /** Turned 180° about its own centre. */
  turned: boolean;
  /** Drawn in the tint colour at the deck's tint opacity. */
  tint: boolean;
  /** Kept to one half of the card, cut at the waist. */
  half: "top" | "bottom" | null;
}

export interface CardLayout {
  layout: "compact" | "index" | "large";
  symbols: CardSymbol[];
  /** The corner index's box, in pixels. */
  index: { x: number; y: number; width: number; height: number };
  /** The waist line of a large face card: its y and thickness in pixels, and its left edge and width. */
  waist: { y: number; thickness: number; x: number; width: number } | null;
}

/** The rank of a card's rank character ("T" is the ten). */
export function rankOf(character: string): Rank {
  return (character === "T" ? "10" : character) as Rank;
}

function symbol(id: string, x: number, y: number, width: number, height: number, extra: Partial<CardSymbol> = {}): CardSymbol {
  return { id, x, y, width, height, turned: false, tint: false, half: null, ...extra };
}

// The corner index: the rank over the suit, both centred on one axis that
// keeps them clear of the left edge. Sizes are in pixels.
function cornerIndex(rank: Rank, suit: string, left: number, top: number, cap: number, pip: number, gap: number, withSuit: boolean) {
  const height = (cap * GLYPH_BOX) / CAP;
  const width = height * RANK_GLYPHS[rank].width;
  const offset = RANK_GLYPHS[rank].offset * width;
  const axis = left + Math.max(withSuit ? pip / 2 : 0, width / 2 + offset);
  const rankLeft = Math.max(left, axis - width / 2 - offset);
  const suitLeft = Math.max(left, axis - pip / 2);
  const symbols = [symbol(`rank-${rank}`, rankLeft, top - (ABOVE_CAP / GLYPH_BOX) * height, width, height)];
  if (withSuit) symbols.push(symbol(SUIT_SYMBOLS[suit], suitLeft, top + cap + gap, pip, pip));
  const right = Math.max(rankLeft + width, withSuit ? suitLeft + pip : 0);
  const bottom = withSuit ? top + cap + gap + pip : top + cap;
  return { symbols, box: { x: left, y: top, width: right - left, height: bottom - top } };
}

// The same symbol turned 180° about the card's centre.
function turnedAbout(card: { width: number; height: number }, item: CardSymbol): CardSymbol {
  return { ...item, x: card.width - item.x - item.width, y: card.height - item.y - item.height, turned: !item.turned };
}

const PIP_COLUMNS = { L: 0.36, C: 0.5, R: 0.64 };
const PIPS: Record<string, [keyof typeof PIP_COLUMNS, number][]> = {
  "2": [["C", 0], ["C", 1]],
  "3": [["C", 0], ["C", 0.5], ["C", 1]],
  "4": [["L", 0], ["R", 0], ["L", 1], ["R", 1]],
  "5": [["L", 0], ["R", 0], ["C", 0.5], ["L", 1], ["R", 1]],
  "6": [["L", 0], ["R", 0], ["L", 0.5], ["R", 0.5], ["L", 1], ["R", 1]],
  "7": [["L", 0], ["R", 0], ["C", 0.25], ["L", 0.5], ["R", 0.5], ["L", 1], ["R", 1]],
  "8": [["L", 0], ["R", 0], ["C", 0.25], ["L", 0.5], ["R", 0.5], ["C", 0.75], ["L", 1], ["R", 1]],
  "9": [["L", 0], ["R", 0], ["L", 0.3333], ["R", 0.3333], ["C", 0.5], ["L", 0.6667], ["R", 0.6667], ["L", 1], ["R", 1]],
  "10": [["L", 0], ["R", 0], ["C", 0.1667], ["L", 0.3333], ["R", 0.3333], ["L", 0.6667], ["R", 0.6667], ["C", 0.8333], ["L", 1], ["R", 1]],
};

/** What to draw for a card ("Ah", "Td") at a width in pixels. */
export function cardLayout(rankCharacter: string, suit: string, w: number): CardLayout {
  const rank = rankOf(rankCharacter);
  const card = { width: w, height: w * CARD_HEIGHT };
  const suitId = SUIT_SYMBOLS[suit] ?? SUIT_SYMBOLS.s;
  const diamond = suit === "d" ? 1.12 : 1;
  const face = rank === "J" || rank === "Q" || rank === "K" ? FIGURES[rank] : null;

  if (w <= COMPACT_UP_TO) {
    const index = cornerIndex(rank, suit, MARGIN * w, MARGIN * w, 0.6 * w, 0, 0, false);
    const size = 0.55 * w;
    const big = symbol(suitId, w - MARGIN * w - size, card.height - MARGIN * w - size, size, size);
    return { layout: "compact", symbols: [...index.symbols, big], index: index.box, waist: null };
  }

  if (w < LARGE_FROM) {
    const index = cornerIndex(rank, suit, MARGIN * w, MARGIN * w, 0.441 * w, 0.36 * w, 0.025 * w, true);
    const symbols = [...index.symbols];
    if (face === null) {
      const size = 0.42 * w;
      symbols.push(symbol(suitId, w - MARGIN * w - size, card.height - MARGIN * w - size, size, size));
    } else {
      const queen = rank === "Q";
      const width = (queen ? 0.75 : 0.69) * w;
      const height = width * face.ratio;
      const x = w + (queen ? 0.06 : 0.04) * w - width;
      const y = card.height + (queen ? 0.4 * w : 0) - height;
      if (face.tint !== null) symbols.push(symbol(face.tint, x, y, width, height, { tint: true }));
      symbols.push(symbol(face.line, x, y, width, height));
    }
    return { layout: "index", symbols, index: index.box, waist: null };
  }

  const index = cornerIndex(rank, suit, 0.065 * w, 0.1 * w, 0.19 * w, 0.14 * w, 0.035 * w, true);
  const symbols = [...index.symbols, ...index.symbols.map((item) => turnedAbout(card, item))];
  let waist: CardLayout["waist"] = null;
  if (rank === "A") {
    const size = 0.46 * w * diamond;
    symbols.push(symbol(suitId, 0.5 * w - size / 2, 0.7 * w - size / 2, size, size));
  } else if (face !== null) {
    const width = 0.62 * w;
    const height = width * face.ratio;
    const shown = rank === "Q" ? 0.565 : 0.8;
    const waistY = card.height / 2;
    const top = { x: (w - width) / 2, y: waistY - shown * height };
    const layers = face.tint === null ? [face.line] : [face.tint, face.line];
    for (const id of layers) {
      const item = symbol(id, top.x, top.y, width, height, { tint: id === face.tint, half: "top" });
      symbols.push(item, { ...turnedAbout(card, item), half: "bottom" });
    }
    waist = { y: waistY, thickness: Math.max(1, 0.008 * w), x: top.x, width };
  } else {
    const size = (rank === "9" || rank === "10" ? 0.16 : 0.18) * w * diamond;
    for (const [column, f] of PIPS[rank] ?? []) {
      const cx = PIP_COLUMNS[column] * w;
      const cy = (0.33 + f * 0.74) * w;
      symbols.push(symbol(suitId, cx - size / 2, cy - size / 2, size, size, { turned: f > 0.5 }));
    }
  }
  return { layout: "large", symbols, index: index.box, waist };
}

/** How much of a card a peek shows: down to the end of its corner index, and a margin. */
export function peekHeight(w: number): number {
  if (w >= LARGE_FROM) return w * (0.1 + 0.19 + 0.035 + 0.14 + 0.065);
  return w * (MARGIN + 0.441 + 0.025 + 0.36 + MARGIN);
}
