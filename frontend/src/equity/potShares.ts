// The share of each pot each player wins on average: counted in the page
// when the boards to come are few, sampled otherwise, and, for the pages that
// need exact answers of large spots, asked of the back end's "count_pots".
import { callCommand, inDesktopShell } from "../frame/commands";
import { logError } from "../frame/log";
import { dataStore } from "../frame/stores/stores";
import { cardIndex, valueOfIndices } from "./handValue";
import { EXACT_SHARES_LIMIT, SHARE_SAMPLES, combinations, mulberry32 } from "./odds";

export interface PotSpot {
  /** Each player's two hole cards. */
  holdings: readonly (readonly string[])[];
  /** 0, 3, 4 or 5 cards. */
  board: readonly string[];
  /** Each pot's players, as indices into the holdings. */
  pots: readonly (readonly number[])[];
}

function remainingCards(spot: PotSpot): number[] {
  const taken = new Set([...spot.board, ...spot.holdings.flat()].map(cardIndex));
  const rest: number[] = [];
  for (let card = 0; card < 52; card++) if (!taken.has(card)) rest.push(card);
  return rest;
}

/** Whether the spot's remaining boards number at most 20,000. */
export function smallEnough(spot: PotSpot): boolean {
  return combinations(remainingCards(spot).length, 5 - spot.board.length) <= EXACT_SHARES_LIMIT;
}

/** Each pot's shares per player: every board when few enough, else `samples` seeded deals. */
export function potShares(spot: PotSpot, seed = 1, samples = SHARE_SAMPLES): number[][] {
  const deck = remainingCards(spot);
  const known = spot.board.map(cardIndex);
  const toCome = 5 - known.length;
  const holes = spot.holdings.map((hand) => hand.map(cardIndex));
  const sums = spot.pots.map(() => new Array<number>(holes.length).fill(0));
  const seven = new Int32Array(7);
  const values = new Float64Array(holes.length);
  for (let i = 0; i < known.length; i++) seven[i] = known[i];

  const count = () => {
    for (let h = 0; h < holes.length; h++) {
      seven[5] = holes[h][0];
      seven[6] = holes[h][1];
      values[h] = valueOfIndices(seven, 7);
    }
    spot.pots.forEach((players, pot) => {
      if (players.length === 0) return;
      let best = -1;
      for (const player of players) best = Math.max(best, values[player]);
      let winners = 0;
      for (const player of players) if (values[player] === best) winners++;
      for (const player of players) if (values[player] === best) sums[pot][player] += 1 / winners;
    });
  };

  let deals = 0;
  if (combinations(deck.length, toCome) <= EXACT_SHARES_LIMIT) {
    const positions = Array.from({ length: toCome }, (_, i) => i);
    for (;;) {
      for (let i = 0; i < toCome; i++) seven[known.length + i] = deck[positions[i]];
      count();
      deals++;
      let i = toCome - 1;
      while (i >= 0 && positions[i] === deck.length - toCome + i) i--;
      if (i < 0) break;
      positions[i]++;
      for (let j = i + 1; j < toCome; j++) positions[j] = positions[j - 1] + 1;
    }
  } else {
    const random = mulberry32(seed);
    for (let deal = 0; deal < samples; deal++) {
      const shuffled = deck.slice();
      for (let e = 0; e < toCome; e++) {
        const j = e + Math.floor(random() * (shuffled.length - e));
        const swap = shuffled[e];
        shuffled[e] = shuffled[j];
        shuffled[j] = swap;
        seven[known.length + e] = shuffled[e];
      }
      count();
      deals++;
    }
  }
  return sums.map((pot) => pot.map((sum) => sum / deals));
}

const counted = dataStore.part("pot shares counted by the back end", () => ({
  answers: new Map<string, number[][]>(),
  asked: new Set<string>(),
}));

/**
 * The shares as a page asks for them: a kept back-end answer; else this
 * engine's count when the spot is small enough or no back end is there;
 * else null for now, while "count_pots" is asked and its answer kept for the
 * next time the same spot is asked for (`onAnswer` hears when it arrives).
 */
export function potSharesAsAsked(spot: PotSpot, seedBase: number, onAnswer?: () => void): number[][] | null {
  const key = JSON.stringify([spot.holdings, spot.board, spot.pots]);
  const kept = counted.answers.get(key);
  if (kept !== undefined) return kept;
  if (smallEnough(spot) || !inDesktopShell()) return potShares(spot, seedBase + spot.board.length);
  if (!counted.asked.has(key)) {
    counted.asked.add(key);
    callCommand("count_pots", { holdings: spot.holdings, board: spot.board, pots: spot.pots }).then(
      (shares) => {
        counted.answers.set(key, shares);
        onAnswer?.();
      },
      (error: unknown) => {
        counted.asked.delete(key);
        logError("Could not count the equity", error);
      },
    );
  }
  return null;
}
