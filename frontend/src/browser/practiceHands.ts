// Practice hands in a plain browser: an in-memory store with three sample
// hands that follows the back end's store rules closely enough for the page
// to behave as in the desktop (no spot check).
import type { PracticeHand, PracticeService, PracticeSpot } from "../pages/odds/practiceHands";
import { MOST_KEPT } from "../pages/odds/practiceHands";

const SAMPLES: PracticeHand[] = [
  {
    id: 3,
    name: "Flush draw against a set",
    savedAt: "2026-10-14T19:42:10.000Z",
    spot: {
      seats: [
        { seat: 0, cards: ["Kc", "Qc"], win: 0.3283, tie: 0, made: 0 },
        { seat: 2, cards: ["9s", "9d"], win: 0.6717, tie: 0, made: 3 },
      ],
      board: ["Jc", "9c", "2h"],
      exact: true,
      deals: 990,
    },
  },
  {
    id: 2,
    name: "",
    savedAt: "2026-10-12T21:05:33.000Z",
    spot: {
      seats: [
        { seat: 0, cards: ["Ad", "Ah"], win: 0.8236, tie: 0.0054, made: null },
        { seat: 1, cards: ["Ks", "Kc"], win: 0.171, tie: 0.0054, made: null },
      ],
      board: [],
      exact: false,
      deals: 40000,
    },
  },
  {
    id: 1,
    name: "Three-way on the turn",
    savedAt: "2026-10-09T16:20:00.000Z",
    spot: {
      seats: [
        { seat: 0, cards: ["5h", "4h"], win: 0.8333, tie: 0, made: 5 },
        { seat: 1, cards: ["As", "Ks"], win: 0, tie: 0, made: 1 },
        { seat: 8, cards: ["Th", "Tc"], win: 0.1667, tie: 0, made: 1 },
      ],
      board: ["9h", "8h", "6h", "Ad"],
      exact: true,
      deals: 42,
    },
  },
];

const keptName = (name: string) => name.trim().slice(0, 80);
const copy = <T>(value: T): T => structuredClone(value);
const newestFirst = (a: PracticeHand, b: PracticeHand) =>
  a.savedAt < b.savedAt ? 1 : a.savedAt > b.savedAt ? -1 : b.id - a.id;

/** A fresh store holding the sample hands. */
export function browserPracticeHands(): PracticeService {
  let hands: PracticeHand[] = copy(SAMPLES);
  let nextId = Math.max(0, ...hands.map((hand) => hand.id)) + 1;
  const keepNewest = () => {
    hands = [...hands].sort(newestFirst).slice(0, MOST_KEPT);
  };
  return {
    list: async () => copy([...hands].sort(newestFirst)),
    save: async (name: string, spot: PracticeSpot) => {
      const hand: PracticeHand = { id: nextId++, name: keptName(name), savedAt: new Date().toISOString(), spot: copy(spot) };
      hands.push(hand);
      keepNewest();
      return copy(hand);
    },
    rename: async (id: number, name: string) => {
      const hand = hands.find((kept) => kept.id === id);
      if (hand === undefined) return null;
      hand.name = keptName(name);
      return copy(hand);
    },
    remove: async (id: number) => {
      hands = hands.filter((hand) => hand.id !== id);
      return null;
    },
    restore: async (hand: PracticeHand) => {
      hands = [...hands.filter((kept) => kept.id !== hand.id), copy(hand)];
      keepNewest();
      return null;
    },
    clear: async () => {
      hands = [];
      return null;
    },
  };
}
