// Chances of a Texas hold'em spot counted in the page: the odds of winning and
// tying for each hand, the outs of the hands behind on the flop or the turn,
// and the share of each pot each player wins. Small spots are counted over
// every deal; larger ones are sampled with a seeded generator, so the same
// cards always give the same numbers. Pure and deterministic.
import { DECK, cardIndex, valueOfIndices } from "./handValue";

/** mulberry32: a seeded generator of numbers in [0, 1). */
export function mulberry32(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** The number of ways to choose k of n. */
export function combinations(n: number, k: number): number {
  if (k < 0 || k > n) return 0;
  let ways = 1;
  for (let i = 1; i <= k; i++) ways = (ways * (n - k + i)) / i;
  return Math.round(ways);
}

const EXACT_ODDS_LIMIT = 60_000;
const ODDS_SAMPLES = 40_000;
export const EXACT_SHARES_LIMIT = 20_000;
export const SHARE_SAMPLES = 20_000;

export interface OddsResult {
  win: number[];
  tie: number[];
  /** Every deal was counted. */
  exact: boolean;
  deals: number;
}

/** The cards not in `used`, in deck order. */
function remainingDeck(used: readonly number[]): number[] {
  const taken = new Set(used);
  const rest: number[] = [];
  for (let card = 0; card < 52; card++) if (!taken.has(card)) rest.push(card);
  return rest;
}

/** Calls `visit` with every choice of k positions of n, in lexicographic order. */
function eachChoice(n: number, k: number, visit: (positions: Int32Array) => void): void {
  const positions = new Int32Array(k);
  for (let i = 0; i < k; i++) positions[i] = i;
  for (;;) {
    visit(positions);
    let i = k - 1;
    while (i >= 0 && positions[i] === n - k + i) i--;
    if (i < 0) return;
    positions[i]++;
    for (let j = i + 1; j < k; j++) positions[j] = positions[j - 1] + 1;
  }
}

/** Odds of each hand (two known cards, or null for an unknown hand) on a board of 0 to 5 cards. */
export function odds(hands: readonly (readonly string[] | null)[], board: readonly string[], seed = 1, samples = ODDS_SAMPLES): OddsResult {
  const known = hands.map((hand) => (hand === null ? null : hand.map(cardIndex)));
  const boardCards = board.map(cardIndex);
  const used = [...boardCards, ...known.flatMap((hand) => hand ?? [])];
  const deck = remainingDeck(used);
  const toCome = 5 - boardCards.length;
  const unknown = known.filter((hand) => hand === null).length;
  const win = new Array<number>(hands.length).fill(0);
  const tie = new Array<number>(hands.length).fill(0);
  const seven = new Int32Array(7);
  const values = new Float64Array(hands.length);
  for (let i = 0; i < boardCards.length; i++) seven[i] = boardCards[i];

  // Values every hand with the board in seven[0..4] and the unknown hands' cards from `dealt`.
  const count = (dealt: ArrayLike<number>, firstUnknown: number) => {
    let next = firstUnknown;
    let best = -1;
    let leaders = 0;
    for (let h = 0; h < known.length; h++) {
      const hand = known[h];
      seven[5] = hand === null ? dealt[next++] : hand[0];
      seven[6] = hand === null ? dealt[next++] : hand[1];
      const value = valueOfIndices(seven, 7);
      values[h] = value;
      if (value > best) {
        best = value;
        leaders = 1;
      } else if (value === best) leaders++;
    }
    for (let h = 0; h < known.length; h++) {
      if (values[h] !== best) continue;
      if (leaders === 1) win[h]++;
      else tie[h]++;
    }
  };

  let deals = 0;
  let exact = false;
  if (unknown === 0 && combinations(deck.length, toCome) <= EXACT_ODDS_LIMIT) {
    exact = true;
    eachChoice(deck.length, toCome, (positions) => {
      for (let i = 0; i < toCome; i++) seven[boardCards.length + i] = deck[positions[i]];
      count(seven, 0);
      deals++;
    });
  } else {
    const random = mulberry32(seed);
    const shuffled = deck.slice();
    const drawn = toCome + 2 * unknown;
    for (let deal = 0; deal < samples; deal++) {
      for (let e = 0; e < drawn; e++) {
        const j = e + Math.floor(random() * (shuffled.length - e));
        const swap = shuffled[e];
        shuffled[e] = shuffled[j];
        shuffled[j] = swap;
      }
      for (let i = 0; i < toCome; i++) seven[boardCards.length + i] = shuffled[i];
      count(shuffled, toCome);
      deals++;
    }
  }
  return {
    win: win.map((wins) => (deals === 0 ? 0 : wins / deals)),
    tie: tie.map((ties) => (deals === 0 ? 0 : ties / deals)),
    exact,
    deals,
  };
}

export interface Outs {
  /** Cards that put the hand ahead alone on the next card. */
  winning: string[];
  /** Cards that make it share the best hand. */
  splitting: string[];
  /** Cards left in the deck. */
  left: number;
  /** The hand is ahead (alone or shared) now. */
  ahead: boolean;
}

/** Outs of each hand on a flop or a turn; null on any other board. */
export function outs(hands: readonly (readonly string[])[], board: readonly string[]): Outs[] | null {
  if (board.length !== 3 && board.length !== 4) return null;
  const cards = hands.map((hand) => hand.map(cardIndex));
  const boardCards = board.map(cardIndex);
  const deck = remainingDeck([...boardCards, ...cards.flat()]);
  const buffer = new Int32Array(7);
  const valueWith = (hand: number[], extra: number | null) => {
    let n = 0;
    for (const card of boardCards) buffer[n++] = card;
    if (extra !== null) buffer[n++] = extra;
    buffer[n++] = hand[0];
    buffer[n++] = hand[1];
    return valueOfIndices(buffer, n);
  };
  const now = cards.map((hand) => valueWith(hand, null));
  const bestNow = Math.max(...now);
  const result: Outs[] = cards.map((_, h) => ({ winning: [], splitting: [], left: deck.length, ahead: now[h] === bestNow }));
  for (const card of deck) {
    const next = cards.map((hand) => valueWith(hand, card));
    const best = Math.max(...next);
    const leaders = next.filter((value) => value === best).length;
    for (let h = 0; h < cards.length; h++) {
      if (result[h].ahead || next[h] !== best) continue;
      (leaders === 1 ? result[h].winning : result[h].splitting).push(DECK[card]);
    }
  }
  return result;
}

/** The chance that at least one of `outs` comes among the next 1 or 2 of `left` cards. */
export function chanceOfHitting(outCount: number, left: number, toCome: number): number {
  if (outCount <= 0 || left <= 0) return 0;
  if (toCome === 1) return outCount / left;
  return 1 - ((left - outCount) / left) * ((left - 1 - outCount) / (left - 1));
}
