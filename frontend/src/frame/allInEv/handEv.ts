// The all-in EV of one stored hand: what the user's all-in was worth when the
// money went in. The hand is replayed to the moment after its last betting
// action; when exactly two players are left, the user one of them, both hands
// are known and the board is not complete, the pots (main and side pots by
// what each player put in) are shared out by the equity engine's pot shares,
// contested pots less their part of the rake. Otherwise the EV is the user's
// actual result.
import type { HandJson } from "../export/handHistory";
import { potShares } from "../../equity/potShares";

/** Random deals when the rest of the board has more than 20,000 ways to come. */
const EV_SAMPLES = 4000;

type Street = "preflop" | "flop" | "turn" | "river";

const BOARD_AT: Record<Street, number> = { preflop: 0, flop: 3, turn: 4, river: 5 };

export interface Replayed {
  /** What each player put in, less what came back uncalled. */
  put: Map<string, number>;
  folded: Set<string>;
  /** Cards on the board when the last betting action was made. */
  boardCards: number;
}

/** Replays the actions: each player's money in, who folded, and the board at the last betting action. */
function replay(hand: Pick<HandJson, "actions" | "uncalled">): Replayed {
  const put = new Map<string, number>();
  const onStreet = new Map<string, number>();
  const folded = new Set<string>();
  let street: Street = "preflop";
  let lastBetting: Street = "preflop";
  const add = (player: string, amount: number, counts: boolean) => {
    put.set(player, (put.get(player) ?? 0) + amount);
    if (counts) onStreet.set(player, (onStreet.get(player) ?? 0) + amount);
  };
  for (const action of hand.actions) {
    if (action.street !== street) {
      street = action.street;
      onStreet.clear();
    }
    const kind = action.kind;
    switch (kind.kind) {
      case "fold":
        folded.add(action.player);
        continue;
      case "postAnte":
        add(action.player, kind.amount, false);
        break;
      case "postSmallBlind":
      case "postBigBlind":
      case "call":
      case "bet":
        add(action.player, kind.amount, true);
        break;
      case "raise":
        add(action.player, Math.max(0, kind.to - (onStreet.get(action.player) ?? 0)), true);
        break;
      case "check":
        break;
    }
    lastBetting = street;
  }
  for (const back of hand.uncalled) put.set(back.player, (put.get(back.player) ?? 0) - back.amount);
  return { put, folded, boardCards: BOARD_AT[lastBetting] };
}

/** The user's actual result: what came back to the user less what the user put in. */
export function actualResult(hand: HandJson, replayed: Replayed = replay(hand)): number {
  if (hand.hero === null) return 0;
  const hero = hand.hero.player;
  const collected = hand.collected.filter((pot) => pot.player === hero).reduce((sum, pot) => sum + pot.amount, 0);
  return collected - (replayed.put.get(hero) ?? 0);
}

/** The pots by level of what the players still in put in: amounts and the players who may win each. */
export function splitPots(put: ReadonlyMap<string, number>, live: readonly string[]): { amount: number; players: string[] }[] {
  const levels = [...new Set(live.map((player) => put.get(player) ?? 0))].filter((level) => level > 0).sort((a, b) => a - b);
  const pots: { amount: number; players: string[] }[] = [];
  let below = 0;
  for (const level of levels) {
    let amount = 0;
    for (const paid of put.values()) amount += Math.max(0, Math.min(paid, level) - Math.min(paid, below));
    pots.push({ amount, players: live.filter((player) => (put.get(player) ?? 0) >= level) });
    below = level;
  }
  // Dead money above the last level (a folded player who put in more) goes to the last pot.
  let above = 0;
  for (const paid of put.values()) above += Math.max(0, paid - below);
  if (above > 0 && pots.length > 0) pots[pots.length - 1].amount += above;
  return pots;
}

/** The user's expected net at the all-in moment, or null when the hand holds no such all-in. */
export function allInExpectation(hand: HandJson, seed: number, samples = EV_SAMPLES): number | null {
  if (hand.hero === null || hand.hero.cards.length !== 2) return null;
  const replayed = replay(hand);
  if (replayed.boardCards >= 5) return null;
  const hero = hand.hero.player;
  const live = [...replayed.put.keys()].filter((player) => !replayed.folded.has(player));
  if (live.length !== 2 || !live.includes(hero)) return null;
  const other = live[0] === hero ? live[1] : live[0];
  const shown = hand.shown.find((entry) => entry.player === other)?.cards;
  if (shown === undefined || shown.length !== 2) return null;
  const board = hand.board.slice(0, replayed.boardCards);
  const pots = splitPots(replayed.put, [hero, other]);
  const holdings = [hand.hero.cards, shown];
  const index = (player: string) => (player === hero ? 0 : 1);
  const shares = potShares({ holdings, board, pots: pots.map((pot) => pot.players.map(index)) }, seed + board.length, samples);
  const total = hand.totalPot;
  const kept = total > 0 ? Math.max(0, total - hand.rake) / total : 1;
  let expected = 0;
  pots.forEach((pot, at) => {
    const contested = pot.players.length > 1;
    expected += pot.amount * shares[at][0] * (contested ? kept : 1);
  });
  return expected - (replayed.put.get(hero) ?? 0);
}

/** The hand's seed: its id modulo 2147483647. */
export function seedOf(id: number | string): number {
  const big = BigInt(String(id).replace(/\D/g, "") || "0");
  return Number(big % 2147483647n);
}

/** The EV kept for a hand: the all-in expectation, else the actual result. */
export function handEv(hand: HandJson, samples = EV_SAMPLES): number {
  return allInExpectation(hand, seedOf(hand.id), samples) ?? actualResult(hand);
}
