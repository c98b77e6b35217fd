// Poker hands as the front-end counts them. A card is its two-character text
// ("Ah", "Td"), or its index in the fixed deck: 4 × rank index + suit index,
// ranks 2 to A and suits s, h, d, c, so "2s" is 0 and "Ac" 51. A hand value is
// category × 15⁵ + r1 × 15⁴ + … + r5 with rank values 2 to 14 (0 where fewer
// decide); a higher value is a better hand, equal values tie.
//
// The ranking keeps one 13-bit rank mask per suit and the number of cards per
// suit; the ranks held at least twice, three and four times come from unions
// and intersections of the four masks. Nothing is allocated per hand.
export const RANKS = "23456789TJQKA";
const SUITS = "shdc";

/** The 52 cards in the fixed deck order: 2s 2h 2d 2c 3s … Ac. */
export const DECK: readonly string[] = Array.from({ length: 52 }, (_, i) => RANKS[i >> 2] + SUITS[i & 3]);

const INDEX = new Map(DECK.map((card, i) => [card, i]));

/** The deck index of a card text, or -1 when the text is not a card. */
export function cardIndex(card: string): number {
  return INDEX.get(card) ?? -1;
}


const P2 = 225;
const P3 = 3375;
const P4 = 50625;
const P5 = 759375;

const topIndex = (mask: number): number => 31 - Math.clz32(mask);

function popcount(mask: number): number {
  mask -= (mask >>> 1) & 0x5555;
  mask = (mask & 0x3333) + ((mask >>> 2) & 0x3333);
  mask = (mask + (mask >>> 4)) & 0x0f0f;
  return (mask + (mask >>> 8)) & 0x1f;
}

/** Rank value of the best straight's top card in a rank mask, or 0; the ace also plays low. */
function straightTop(mask: number): number {
  const runs = mask & (mask << 1) & (mask << 2) & (mask << 3) & (mask << 4);
  if (runs !== 0) return topIndex(runs) + 2;
  return (mask & 0x100f) === 0x100f ? 5 : 0;
}

/** The n highest ranks of the mask as rank values, from the weight `place` down. */
function kickers(mask: number, n: number, place: number): number {
  let value = 0;
  for (let i = 0; i < n && mask !== 0; i++) {
    const top = topIndex(mask);
    value += (top + 2) * place;
    mask &= ~(1 << top);
    place /= 15;
  }
  return value;
}

/** The value of the best five cards among `count` deck indices (five to seven). */
export function valueOfIndices(cards: ArrayLike<number>, count = cards.length): number {
  let s = 0;
  let h = 0;
  let d = 0;
  let c = 0;
  for (let i = 0; i < count; i++) {
    const card = cards[i];
    const bit = 1 << (card >> 2);
    switch (card & 3) {
      case 0:
        s |= bit;
        break;
      case 1:
        h |= bit;
        break;
      case 2:
        d |= bit;
        break;
      default:
        c |= bit;
    }
  }
  // At most one suit of seven cards holds five; the first of s, h, d, c that does.
  const flushSuit = popcount(s) >= 5 ? s : popcount(h) >= 5 ? h : popcount(d) >= 5 ? d : popcount(c) >= 5 ? c : 0;
  if (flushSuit !== 0) {
    const top = straightTop(flushSuit);
    if (top !== 0) return 8 * P5 + top * P4;
    return 5 * P5 + kickers(flushSuit, 5, P4);
  }
  const any = s | h | d | c;
  const twice = (s & h) | (d & c) | ((s | h) & (d | c));
  const thrice = (s & h & (d | c)) | (d & c & (s | h));
  const four = s & h & d & c;
  if (four !== 0) {
    const quads = topIndex(four);
    return 7 * P5 + (quads + 2) * P4 + kickers(any & ~(1 << quads), 1, P3);
  }
  if (thrice !== 0) {
    const trips = topIndex(thrice);
    const rest = twice & ~(1 << trips);
    if (rest !== 0) return 6 * P5 + (trips + 2) * P4 + (topIndex(rest) + 2) * P3;
  }
  const straight = straightTop(any);
  if (straight !== 0) return 4 * P5 + straight * P4;
  if (thrice !== 0) {
    const trips = topIndex(thrice);
    return 3 * P5 + (trips + 2) * P4 + kickers(any & ~(1 << trips), 2, P3);
  }
  if (twice !== 0) {
    const high = topIndex(twice);
    const others = twice & ~(1 << high);
    if (others !== 0) {
      const low = topIndex(others);
      return 2 * P5 + (high + 2) * P4 + (low + 2) * P3 + kickers(any & ~(1 << high) & ~(1 << low), 1, P2);
    }
    return P5 + (high + 2) * P4 + kickers(any & ~(1 << high), 3, P3);
  }
  return kickers(any, 5, P4);
}

/** The value of a set of five to seven card texts. */
export function handValue(cards: readonly string[]): number {
  return valueOfIndices(cards.map(cardIndex));
}

/** The category (0 to 8) of a hand value. */
export function categoryOf(value: number): number {
  return Math.min(8, Math.floor(value / P5));
}
