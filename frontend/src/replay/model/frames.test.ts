// The replay model on hands whose every step is known: the example hand's pots,
// bets and captions step by step, a hand folded round to the big blind, money
// shown at an exchange rate, the card-visibility modes, the stages and the
// equity questions with their pot layers.
import { describe, expect, it } from "vitest";
import { EXAMPLE_HAND } from "../window/sampleHands";
import { applyCardView } from "./cardView";
import { equityQuestion, frameEquity, heroAllInEv, heroAllInFrame, canCountLocally } from "./equity";
import { buildFrames, plainCardText, sortCards } from "./frames";
import type { ReplayHand } from "./hand";
import { betGoesTo, heroResult, lastActions, stageStarts } from "./steps";

const frames = buildFrames(EXAMPLE_HAND);

describe("the example hand", () => {
  it("steps through its pot, bets and captions", () => {
    const rows = frames.map((frame) => [frame.event.kind, frame.pot, frame.seats.reduce((sum, seat) => sum + seat.bet, 0), frame.caption]);
    expect(rows).toEqual([
      ["deal", 0, 0, "Hero is dealt K♠ 10♦"],
      ["post", 0, 100, "Player14 posts small blind 100"],
      ["post", 0, 300, "Player12 posts big blind 200"],
      ["raise", 0, 700, "Player06 raises 200 to 400"],
      ["call", 0, 1100, "Hero calls 400"],
      ["fold", 0, 1100, "Player11 folds"],
      ["raise", 0, 40390, "Player13 raises 38,890 to 39,290 and is all-in"],
      ["fold", 0, 40390, "Player14 folds"],
      ["fold", 0, 40390, "Player12 folds"],
      ["call", 0, 60329, "Player06 calls 19,939 and is all-in"],
      ["call", 0, 78230, "Hero calls 17,901 and is all-in"],
      ["uncalled", 0, 59279, "Uncalled bet 18,951 returned to Player13"],
      ["show", 0, 59279, "Player06 shows A♥ K♥"],
      ["show", 0, 59279, "Player13 shows K♣ 10♣"],
      ["show", 0, 59279, "Hero shows K♠ 10♦"],
      ["street", 59279, 0, "Flop 7♥ 2♠ 2♥"],
      ["street", 59279, 0, "Turn 6♣"],
      ["street", 59279, 0, "River A♠"],
      ["collect", 52167, 0, "Player06 collected 3,852"],
      ["collect", 0, 0, "Player06 collected 52,167"],
    ]);
  });

  it("shows each collection's running total on its own step only", () => {
    const collected = frames.map((frame) => frame.seats.find((seat) => seat.player === "Player06")!.collected);
    expect(collected.slice(-3)).toEqual([0, 3852, 56019]);
    expect(frames[frames.length - 1].seats.filter((seat) => seat.collected > 0)).toHaveLength(1);
  });

  it("starts the showdown after the last street, not at the shows before the run-out", () => {
    expect(Object.fromEntries(stageStarts(frames))).toEqual({ preflop: 0, flop: 15, turn: 16, river: 17, showdown: 18 });
  });

  it("reads the user's result, each player's latest action and where a bet goes", () => {
    expect(heroResult(EXAMPLE_HAND, frames)).toBe(-18301);
    expect([...lastActions(frames, 10).entries()]).toEqual([
      ["Hero", 10],
      ["Player06", 9],
      ["Player12", 8],
      ["Player14", 7],
      ["Player13", 6],
      ["Player11", 5],
    ]);
    expect(betGoesTo(frames, 10, "Player13")).toBe("stack");
    expect(betGoesTo(frames, 10, "Hero")).toBe("pot");
  });

  it("asks one pot per group of all-in sizes, and its all-in EV after the rake", () => {
    const at = heroAllInFrame(EXAMPLE_HAND, frames);
    expect(at).toBeNull();
    const flop = frames[15];
    const question = equityQuestion(flop)!;
    expect(question.players).toEqual(["Player06", "Hero", "Player13"]);
    expect(question.pots).toEqual([[0, 1, 2], [0, 2]]);
    expect(canCountLocally(question)).toBe(true);
    // Player06 has the nuts: both pots are theirs.
    const answer = [
      [1, 0, 0],
      [1, 0, 0],
    ];
    const { equities, expectations } = frameEquity(flop, answer, question);
    expect(equities.get("Player06")).toBe(1);
    expect(expectations!.get("Player06")).toBe(59279 - 20339);
    expect(expectations!.get("Hero")).toBe(-18301);
    expect(heroAllInEv(EXAMPLE_HAND, flop, question, answer)).toEqual({ equity: 0, ev: -18301 });
  });
});

function foldedToTheBigBlind(): ReplayHand {
  return {
    ...EXAMPLE_HAND,
    id: 7,
    actions: [
      { street: "preflop", player: "Player14", kind: { kind: "postSmallBlind", amount: 100 }, allIn: false },
      { street: "preflop", player: "Player12", kind: { kind: "postBigBlind", amount: 200 }, allIn: false },
      { street: "preflop", player: "Player06", kind: { kind: "fold" }, allIn: false },
      { street: "preflop", player: "Hero", kind: { kind: "fold" }, allIn: false },
      { street: "preflop", player: "Player11", kind: { kind: "fold" }, allIn: false },
      { street: "preflop", player: "Player13", kind: { kind: "fold" }, allIn: false },
      { street: "preflop", player: "Player14", kind: { kind: "fold" }, allIn: false },
    ],
    board: [],
    shown: [],
    uncalled: [{ player: "Player12", amount: 100 }],
    collected: [{ player: "Player12", amount: 200 }],
    totalPot: 200,
    rake: 0,
  };
}

describe("a hand folded round to the big blind", () => {
  it("yields the deal, the blinds, the folds, the returned bet and one collection", () => {
    const kinds = buildFrames(foldedToTheBigBlind()).map((frame) => frame.event.kind);
    expect(kinds).toEqual(["deal", "post", "post", "fold", "fold", "fold", "fold", "fold", "uncalled", "collect"]);
  });
});

describe("money at an exchange rate", () => {
  it("prints a raise's increase as the printed total less the printed bet it raised", () => {
    const hand: ReplayHand = {
      ...foldedToTheBigBlind(),
      currency: "usd",
      actions: [
        { street: "preflop", player: "Player14", kind: { kind: "postSmallBlind", amount: 5 }, allIn: false },
        { street: "preflop", player: "Player12", kind: { kind: "postBigBlind", amount: 15 }, allIn: false },
        { street: "preflop", player: "Player06", kind: { kind: "raise", by: 30, to: 45 }, allIn: false },
      ],
    };
    // At 0.5, 45 cents are 22.5 (23) and the 15 raised from 7.5 (8): the increase reads 15, not 30 × 0.5.
    const raise = buildFrames(hand, plainCardText, { currency: "eur", rate: 0.5 }).find((frame) => frame.event.kind === "raise")!;
    expect(raise.caption).toBe("Player06 raises €0.15 to €0.23");
  });
});

describe("the cards modes", () => {
  const hero = (frame: (typeof frames)[number]) => frame.seats.find((seat) => seat.player === "Hero")!.cards;
  const player13 = (frame: (typeof frames)[number]) => frame.seats.find((seat) => seat.player === "Player13")!.cards;

  it("shows every shown hand from the deal in Show all", () => {
    const all = applyCardView(frames, EXAMPLE_HAND, "all");
    expect(player13(all[0])).toEqual(["Kc", "Tc"]);
    expect(player13(frames[0])).toBeNull();
  });

  it("hides the user's cards until the user shows them", () => {
    const hidden = applyCardView(frames, EXAMPLE_HAND, "hideMine");
    expect(hero(hidden[0])).toBeNull();
    expect(hidden[0].caption).toBe("Cards dealt");
    expect(hero(hidden[13])).toBeNull();
    expect(hero(hidden[14])).toEqual(["Ks", "Td"]);
  });

  it("keeps the user's cards hidden to the end when the user never shows", () => {
    const unshown = { ...EXAMPLE_HAND, shown: EXAMPLE_HAND.shown.slice(0, 2) };
    const hidden = applyCardView(buildFrames(unshown), unshown, "hideMine");
    expect(hidden.every((frame) => hero(frame) === null)).toBe(true);
  });

  it("hides the opponents' shown cards even at the showdown", () => {
    const hidden = applyCardView(frames, EXAMPLE_HAND, "hideTheirs");
    expect(player13(hidden[hidden.length - 1])).toBeNull();
    expect(hidden[13].caption).toBe("Player13 shows their cards");
    expect(hero(hidden[hidden.length - 1])).toEqual(["Ks", "Td"]);
  });
});

describe("card order", () => {
  it("sorts by rank, aces first, then spades, hearts, diamonds, clubs", () => {
    expect(sortCards(["Td", "Ks"])).toEqual(["Ks", "Td"]);
    expect(sortCards(["Ac", "As", "Ah", "Ad"])).toEqual(["As", "Ah", "Ad", "Ac"]);
  });
});

describe("the pot layers", () => {
  it("give one pot per distinct group of two or more, folded chips above the top level in the last", () => {
    const seat = (player: string, putIn: number, folded = false) => ({
      seat: 1,
      player,
      stack: 0,
      bet: 0,
      dealtIn: true,
      cards: folded ? null : ["2s", "3s"],
      folded,
      allIn: !folded,
      sittingOut: false,
      collected: 0,
      putIn,
    });
    const frame = { ...frames[15], pot: 100 + 300 + 600 + 700, seats: [seat("a", 100), seat("b", 300), seat("c", 600), seat("d", 700, true)] };
    const question = equityQuestion(frame)!;
    expect(question.pots).toEqual([[0, 1, 2], [1, 2]]);
    // a wins the main pot, b the second, c only its own chips above b's.
    const answer = [
      [1, 0, 0],
      [0, 1, 0],
    ];
    const ev = frameEquity(frame, answer, question).expectations!;
    // Main: 100 from each of a, b, c and d = 400 to a. Second: 200 from b, c and d = 600 to b.
    // Above 300: c's 300 and d's 400, with c alone entitled: 700 to c.
    expect([...ev.entries()]).toEqual([
      ["a", 300],
      ["b", 300],
      ["c", 100],
    ]);
  });
});
