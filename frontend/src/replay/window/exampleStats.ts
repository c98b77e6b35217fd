// Made-up statistics for the example hand's players, the same every time: each
// number is drawn between two bounds by a fraction hashed from the player's
// name (32-bit FNV-1a, its basis combined with the number's index), then
// turned into counters the way the HUD makes a player's counters from
// percentages: a total of the hand count times the statistic's usual share of
// chances, a count of that total times the percentage.
import type { Counter, PlayerCounters, StatId } from "../../hud/catalogue";
import type { ReplayHand } from "../model/hand";

/** The hashed fraction in [0, 1) of a name for the number at index `i`. */
export function nameFraction(name: string, i: number): number {
  let hash = (2166136261 ^ i) >>> 0;
  for (let at = 0; at < name.length; at++) hash = Math.imul(hash ^ name.charCodeAt(at), 16777619) >>> 0;
  return (hash % 1000) / 1000;
}

// Index, bounds, and the statistic's usual share of the hands that give a chance at it.
const DRAWN: [StatId, number, number, number, number][] = [
  ["vpip", 1, 10, 60, 1],
  ["threeBet", 3, 2, 15, 0.2],
  ["foldToThreeBet", 4, 20, 75, 0.08],
  ["cbet", 5, 35, 90, 0.12],
  ["foldToCbet", 6, 20, 65, 0.1],
  ["wtsd", 8, 20, 40, 0.25],
  ["wsd", 9, 38, 60, 0.08],
  ["fourBet", 10, 2, 15, 0.05],
  ["foldToFourBet", 11, 25, 80, 0.03],
  ["squeeze", 12, 1, 14, 0.05],
  ["limp", 13, 0, 35, 1],
  ["steal", 14, 15, 60, 0.3],
  ["foldToSteal", 15, 35, 85, 0.25],
  ["checkRaise", 16, 2, 16, 0.15],
  ["wwsf", 17, 35, 55, 0.25],
];

function counter(hands: number, share: number, percent: number): Counter {
  const total = Math.max(1, Math.round(hands * share));
  return { count: Math.round((total * percent) / 100), total };
}

/** One player's made-up counters. */
export function exampleCounters(name: string): PlayerCounters {
  const between = (i: number, low: number, high: number) => low + nameFraction(name, i) * (high - low);
  const hands = Math.round(between(0, 15, 3000));
  const counters: PlayerCounters = { hands };
  for (const [id, i, low, high, share] of DRAWN) counters[id] = counter(hands, share, between(i, low, high));
  const vpip = between(1, 10, 60);
  counters.pfr = counter(hands, 1, vpip * between(2, 0.2, 0.85));
  // The aggression factor is a plain ratio: bets and raises over calls.
  const calls = Math.max(1, Math.round(hands * 0.25));
  counters.af = { count: Math.round(calls * between(7, 0.7, 5)), total: calls };
  return counters;
}

/** The made-up counters of every player of a hand. */
export function makeUpExampleStats(hand: ReplayHand): Record<string, PlayerCounters> {
  return Object.fromEntries(hand.seats.map((seat) => [seat.player, exampleCounters(seat.player)]));
}
