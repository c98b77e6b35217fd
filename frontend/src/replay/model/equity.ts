// Equity and EV on the replay table. A frame whose live players all show their
// cards asks one question: the pots they contest (every live player, then one
// group for each level of what they put in that two or more reach). Its answer
// gives each player's share of each pot; the pot layers turn the shares into
// what each player's chips are worth, less what the player put in.
import { splitPots } from "../../frame/allInEv/handEv";
import { seedOf } from "../../frame/allInEv/handEv";
import { potShares, potSharesAsAsked, smallEnough, type PotSpot } from "../../equity/potShares";
import type { ReplayHand } from "./hand";
import { ACTION_KINDS, type ReplayFrame } from "./frames";

export interface EquityQuestion {
  /** The live players, in seat order. */
  players: string[];
  holdings: string[][];
  board: string[];
  /** Each pot's players, as indexes into `players`. */
  pots: number[][];
}

/** One entry per pot: each player's share of it. */
export type PotAnswer = number[][];

/** The question of a frame, or null with fewer than two live players or a live hand not shown. */
export function equityQuestion(frame: ReplayFrame): EquityQuestion | null {
  const live = frame.seats.filter((seat) => seat.dealtIn && !seat.folded);
  if (live.length < 2 || live.some((seat) => seat.cards === null || seat.cards.length !== 2)) return null;
  const pots: number[][] = [live.map((_, index) => index)];
  const levels = [...new Set(live.map((seat) => seat.putIn))].sort((a, b) => a - b);
  for (const level of levels) {
    const group = live.flatMap((seat, index) => (seat.putIn >= level ? [index] : []));
    if (group.length >= 2 && !pots.some((pot) => pot.length === group.length)) pots.push(group);
  }
  return {
    players: live.map((seat) => seat.player),
    holdings: live.map((seat) => [...(seat.cards as string[])]),
    board: [...frame.board],
    pots,
  };
}

/** Whether the question is small enough to count every board in the page. */
export function canCountLocally(question: EquityQuestion): boolean {
  return smallEnough(question);
}

/** Counts a question in the page: every board when few enough, else seeded samples. */
export function countEquityLocally(holdings: string[][], board: string[], pots: number[][], seed: number, samples: number): PotAnswer {
  return potShares({ holdings, board, pots }, seed, samples);
}

/** The replayer's seed of a hand: its id modulo 2147483647. */
export function handSeed(hand: Pick<ReplayHand, "id">): number {
  return seedOf(hand.id);
}

/**
 * The page's answer to a question: kept, counted in the page, or asked of the
 * back end (null until it comes; `onAnswer` hears when it does).
 */
export function askPotShares(question: EquityQuestion, seed: number, onAnswer?: () => void): PotAnswer | null {
  const spot: PotSpot = { holdings: question.holdings, board: question.board, pots: question.pots };
  return potSharesAsAsked(spot, seed, onAnswer);
}

/** The rake's share kept in contested pots: 1 without a pot or rake. */
export function rakeFactor(hand: Pick<ReplayHand, "totalPot" | "rake">): number {
  if (hand.totalPot <= 0 || hand.rake <= 0) return 1;
  return Math.max(0, hand.totalPot - hand.rake) / hand.totalPot;
}

// Each question player's worth from the pot layers, less what the player put in.
function layerEv(frame: ReplayFrame, question: EquityQuestion, answer: PotAnswer, factor: number): Map<string, number> | null {
  const pot = frame.seats.reduce((sum, seat) => sum + seat.bet, frame.pot);
  if (pot <= 0 || question.players.length < 2) return null;
  const putIn = new Map(frame.seats.map((seat) => [seat.player, seat.putIn]));
  const layers = splitPots(putIn, question.players);
  const taken = new Map(question.players.map((player) => [player, 0]));
  for (const layer of layers) {
    if (layer.players.length === 1) {
      taken.set(layer.players[0], (taken.get(layer.players[0]) ?? 0) + layer.amount);
      continue;
    }
    const members = layer.players.map((player) => question.players.indexOf(player)).sort((a, b) => a - b);
    const at = question.pots.findIndex((group) => group.length === members.length && group.every((member, i) => member === members[i]));
    if (at < 0) continue;
    for (const member of members) {
      const player = question.players[member];
      taken.set(player, (taken.get(player) ?? 0) + layer.amount * factor * answer[at][member]);
    }
  }
  return new Map(question.players.map((player) => [player, (taken.get(player) ?? 0) - (putIn.get(player) ?? 0)]));
}

/** Each live player's equity (share of the pot all contest) and EV before rake. */
export function frameEquity(
  frame: ReplayFrame,
  answer: PotAnswer,
  question: EquityQuestion,
): { equities: Map<string, number>; expectations: Map<string, number> | null } {
  const equities = new Map(question.players.map((player, index) => [player, answer[0]?.[index] ?? 0]));
  return { equities, expectations: layerEv(frame, question, answer, 1) };
}

/**
 * The frame where the user's all-in was decided: after the last action, the
 * first frame with exactly two live players, the user one of them, both hands
 * known and the board not yet complete.
 */
export function heroAllInFrame(hand: ReplayHand, frames: readonly ReplayFrame[]): number | null {
  if (hand.hero === null) return null;
  const hero = hand.hero.player;
  if (!hand.seats.some((seat) => seat.player === hero)) return null;
  let last = -1;
  frames.forEach((frame, index) => {
    if (ACTION_KINDS.has(frame.event.kind)) last = index;
  });
  if (last < 0) return null;
  for (let at = last + 1; at < frames.length; at++) {
    const frame = frames[at];
    if (frame.board.length >= 5) return null;
    const live = frame.seats.filter((seat) => seat.dealtIn && !seat.folded);
    if (live.length !== 2 || !live.some((seat) => seat.player === hero)) return null;
    if (live.every((seat) => seat.cards !== null && seat.cards.length === 2)) return at;
  }
  return null;
}

/** The user's all-in equity and EV (after the rake's share of contested pots), from the all-in frame's answer. */
export function heroAllInEv(
  hand: ReplayHand,
  frame: ReplayFrame,
  question: EquityQuestion,
  answer: PotAnswer,
): { equity: number; ev: number } | null {
  if (hand.hero === null) return null;
  const at = question.players.indexOf(hand.hero.player);
  if (at < 0) return null;
  const ev = layerEv(frame, question, answer, rakeFactor(hand));
  return { equity: answer[0]?.[at] ?? 0, ev: ev?.get(hand.hero.player) ?? 0 };
}
