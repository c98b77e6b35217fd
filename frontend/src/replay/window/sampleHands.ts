// The built-in sample hands. The first is the example hand that the Settings
// page opens to try the replayer's settings on; without the desktop back end
// (a plain browser) the replayer shows these in place of stored hands.
import type { HandAction, ReplayHand } from "../model/hand";

const post = (player: string, kind: "postAnte" | "postSmallBlind" | "postBigBlind", amount: number, street: HandAction["street"] = "preflop"): HandAction => ({
  street,
  player,
  kind: { kind, amount },
  allIn: false,
});
const act = (street: HandAction["street"], player: string, kind: HandAction["kind"], allIn = false): HandAction => ({ street, player, kind, allIn });

/** The example hand: three players all-in before the flop, the user among them, with a side pot. */
export const EXAMPLE_HAND: ReplayHand = {
  site: "pokerstars",
  id: 1000000040,
  format: "regular",
  smallBlind: 100,
  bigBlind: 200,
  currency: null,
  playedAt: { local: "2026-09-20T09:08:36", zone: "ET" },
  table: "Keid III",
  maxSeats: 6,
  buttonSeat: 4,
  seats: [
    { number: 1, player: "Player06", stack: 20339, sittingOut: false },
    { number: 2, player: "Hero", stack: 18301, sittingOut: false },
    { number: 3, player: "Player11", stack: 19872, sittingOut: false },
    { number: 4, player: "Player13", stack: 39290, sittingOut: false },
    { number: 5, player: "Player14", stack: 16791, sittingOut: false },
    { number: 6, player: "Player12", stack: 7628, sittingOut: false },
  ],
  hero: { player: "Hero", cards: ["Ks", "Td"] },
  actions: [
    post("Player14", "postSmallBlind", 100),
    post("Player12", "postBigBlind", 200),
    act("preflop", "Player06", { kind: "raise", by: 200, to: 400 }),
    act("preflop", "Hero", { kind: "call", amount: 400 }),
    act("preflop", "Player11", { kind: "fold" }),
    act("preflop", "Player13", { kind: "raise", by: 38890, to: 39290 }, true),
    act("preflop", "Player14", { kind: "fold" }),
    act("preflop", "Player12", { kind: "fold" }),
    act("preflop", "Player06", { kind: "call", amount: 19939 }, true),
    act("preflop", "Hero", { kind: "call", amount: 17901 }, true),
  ],
  board: ["7h", "2s", "2h", "6c", "As"],
  shown: [
    { player: "Player06", cards: ["Kh", "Ah"] },
    { player: "Player13", cards: ["Kc", "Tc"] },
    { player: "Hero", cards: ["Ks", "Td"] },
  ],
  uncalled: [{ player: "Player13", amount: 18951 }],
  collected: [
    { player: "Player06", amount: 3852 },
    { player: "Player06", amount: 52167 },
  ],
  totalPot: 59279,
  rake: 3260,
  tournament: null,
  finishes: [],
  bounties: [],
};

// A euro cash hand: the user opens, c-bets the flop and takes it down.
const CASH_HAND: ReplayHand = {
  site: "pokerstars",
  id: 1000000041,
  format: "regular",
  smallBlind: 5,
  bigBlind: 10,
  currency: "eur",
  playedAt: { local: "2026-09-20T09:10:02", zone: "ET" },
  table: "Keid III",
  maxSeats: 6,
  buttonSeat: 5,
  seats: [
    { number: 1, player: "Player06", stack: 1120, sittingOut: false },
    { number: 2, player: "Hero", stack: 1000, sittingOut: false },
    { number: 3, player: "Player11", stack: 985, sittingOut: false },
    { number: 4, player: "Player13", stack: 2410, sittingOut: false },
    { number: 5, player: "Player14", stack: 640, sittingOut: false },
    { number: 6, player: "Player12", stack: 1500, sittingOut: true },
  ],
  hero: { player: "Hero", cards: ["Ah", "Qh"] },
  actions: [
    post("Player06", "postSmallBlind", 5),
    post("Hero", "postBigBlind", 10),
    act("preflop", "Player11", { kind: "call", amount: 10 }),
    act("preflop", "Player13", { kind: "fold" }),
    act("preflop", "Player14", { kind: "raise", by: 20, to: 30 }),
    act("preflop", "Player06", { kind: "fold" }),
    act("preflop", "Hero", { kind: "raise", by: 80, to: 110 }),
    act("preflop", "Player11", { kind: "fold" }),
    act("preflop", "Player14", { kind: "call", amount: 80 }),
    act("flop", "Hero", { kind: "bet", amount: 140 }),
    act("flop", "Player14", { kind: "call", amount: 140 }),
    act("turn", "Hero", { kind: "check" }),
    act("turn", "Player14", { kind: "bet", amount: 390 }, true),
    act("turn", "Hero", { kind: "call", amount: 390 }),
  ],
  board: ["Qd", "8h", "3h", "Js", "2h"],
  shown: [
    { player: "Player14", cards: ["Jd", "Jc"] },
    { player: "Hero", cards: ["Ah", "Qh"] },
  ],
  uncalled: [],
  collected: [{ player: "Hero", amount: 1270 }],
  totalPot: 1295,
  rake: 25,
  tournament: null,
  finishes: [],
  bounties: [],
};

// A tournament hand with antes, folded round to the blinds.
const TOURNAMENT_HAND: ReplayHand = {
  site: "pokerstars",
  id: 1000000042,
  format: "regular",
  smallBlind: 150,
  bigBlind: 300,
  currency: null,
  playedAt: { local: "2026-09-21T20:41:17", zone: "ET" },
  table: "3581247 12",
  maxSeats: 9,
  buttonSeat: 7,
  seats: [
    { number: 1, player: "Ripper_77", stack: 14200, sittingOut: false },
    { number: 2, player: "Hero", stack: 9650, sittingOut: false },
    { number: 3, player: "quietwater", stack: 22310, sittingOut: false },
    { number: 4, player: "NitPicker42", stack: 8100, sittingOut: false },
    { number: 5, player: "tarskfish77", stack: 31050, sittingOut: false },
    { number: 7, player: "luckyduck", stack: 5420, sittingOut: false },
    { number: 8, player: "foldmaster", stack: 12780, sittingOut: false },
    { number: 9, player: "riverrat88", stack: 17000, sittingOut: false },
  ],
  hero: { player: "Hero", cards: ["9s", "9c"] },
  actions: [
    ...["Ripper_77", "Hero", "quietwater", "NitPicker42", "tarskfish77", "luckyduck", "foldmaster", "riverrat88"].map((player) => post(player, "postAnte", 40)),
    post("foldmaster", "postSmallBlind", 150),
    post("riverrat88", "postBigBlind", 300),
    act("preflop", "Ripper_77", { kind: "fold" }),
    act("preflop", "Hero", { kind: "raise", by: 450, to: 750 }),
    act("preflop", "quietwater", { kind: "fold" }),
    act("preflop", "NitPicker42", { kind: "fold" }),
    act("preflop", "tarskfish77", { kind: "fold" }),
    act("preflop", "luckyduck", { kind: "raise", by: 4630, to: 5380 }, true),
    act("preflop", "foldmaster", { kind: "fold" }),
    act("preflop", "riverrat88", { kind: "fold" }),
    act("preflop", "Hero", { kind: "call", amount: 4630 }),
  ],
  board: ["Kd", "9h", "4c", "Td", "3s"],
  shown: [
    { player: "Hero", cards: ["9s", "9c"] },
    { player: "luckyduck", cards: ["Ac", "Kh"] },
  ],
  uncalled: [],
  collected: [{ player: "Hero", amount: 11530 }],
  totalPot: 11530,
  rake: 0,
  tournament: { id: 3581247, buyIn: "$10+$1", level: 9, buyInCents: 1100, currency: "usd" },
  finishes: [{ player: "luckyduck", place: 41, prize: null }],
  bounties: [],
};

/** Every sample hand, the example first. */
export const SAMPLE_HANDS: readonly ReplayHand[] = [EXAMPLE_HAND, CASH_HAND, TOURNAMENT_HAND];

/** A sample hand by id, for a page without the desktop back end. */
export function sampleHand(id: number): ReplayHand | null {
  return SAMPLE_HANDS.find((hand) => hand.id === id) ?? null;
}
