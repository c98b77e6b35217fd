// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { HandJson } from "../export/handHistory";
import { EvLoopRunner, REFRESH_MS, runEvLoop, type EvLoopDeps } from "./evLoop";
import { actualResult, allInExpectation, handEv, seedOf, splitPots } from "./handEv";

type Action = HandJson["actions"][number];
const act = (street: Action["street"], player: string, kind: Action["kind"], allIn = false): Action => ({ street, player, kind, allIn });

/** A heads-up hand: hero shoves 100 over a blind, called; `board` as dealt. */
function hand(overrides: Partial<HandJson> = {}): HandJson {
  return {
    site: "pokerstars",
    id: 12345,
    table: "T",
    maxSeats: 6,
    buttonSeat: 1,
    format: "regular",
    smallBlind: 1,
    bigBlind: 2,
    currency: "usd",
    playedAt: { local: "2024-01-01T00:00:00", zone: "ET" },
    tournament: null,
    seats: [
      { number: 1, player: "hero", stack: 100, sittingOut: false },
      { number: 2, player: "villain", stack: 100, sittingOut: false },
    ],
    hero: { player: "hero", cards: ["Ah", "As"] },
    actions: [
      act("preflop", "hero", { kind: "postSmallBlind", amount: 1 }),
      act("preflop", "villain", { kind: "postBigBlind", amount: 2 }),
      act("preflop", "hero", { kind: "raise", by: 98, to: 100 }, true),
      act("preflop", "villain", { kind: "call", amount: 98 }, true),
    ],
    board: ["2c", "7d", "9h", "Jc", "3s"],
    uncalled: [],
    shown: [
      { player: "hero", cards: ["Ah", "As"] },
      { player: "villain", cards: ["Kd", "Kc"] },
    ],
    collected: [{ player: "hero", amount: 200 }],
    bounties: [],
    finishes: [],
    totalPot: 200,
    rake: 0,
    ...overrides,
  };
}

describe("the all-in EV of one hand", () => {
  it("is the equity share of the pot less what the user put in", () => {
    // AA against KK before the flop: about 82% of 200, less the 100 put in.
    const ev = allInExpectation(hand(), seedOf(12345))!;
    expect(ev).toBeGreaterThan(59);
    expect(ev).toBeLessThan(68);
  });

  it("takes the rake from contested pots and keeps the board of the all-in", () => {
    // All in on a flop where AA is drawing dead against a set of deuces.
    const flop = hand({
      hero: { player: "hero", cards: ["Ah", "As"] },
      actions: [
        act("preflop", "hero", { kind: "postSmallBlind", amount: 1 }),
        act("preflop", "villain", { kind: "postBigBlind", amount: 2 }),
        act("preflop", "hero", { kind: "call", amount: 1 }),
        act("preflop", "villain", { kind: "check" }),
        act("flop", "villain", { kind: "bet", amount: 98 }, true),
        act("flop", "hero", { kind: "call", amount: 98 }, true),
      ],
      board: ["2c", "2d", "2h", "Ac", "3s"],
      shown: [{ player: "villain", cards: ["2s", "7c"] }],
      totalPot: 200,
      rake: 10,
    });
    // Quads of deuces win unless the last two aces come: 1 of the 990 turns and rivers,
    // and that pot of 200 is worth 190 after the rake.
    const ev = allInExpectation(flop, 1)!;
    expect(ev).toBeCloseTo((200 * 0.95) / 990 - 100, 9);
  });

  it("gives back the uncalled part and splits side pots by what was put in", () => {
    const put = new Map([
      ["hero", 50],
      ["villain", 100],
      ["folder", 10],
    ]);
    expect(splitPots(put, ["hero", "villain"])).toEqual([
      { amount: 110, players: ["hero", "villain"] },
      { amount: 50, players: ["villain"] },
    ]);
    const short = hand({
      seats: [
        { number: 1, player: "hero", stack: 50, sittingOut: false },
        { number: 2, player: "villain", stack: 100, sittingOut: false },
      ],
      actions: [
        act("preflop", "hero", { kind: "postSmallBlind", amount: 1 }),
        act("preflop", "villain", { kind: "postBigBlind", amount: 2 }),
        act("preflop", "hero", { kind: "raise", by: 48, to: 50 }, true),
        act("preflop", "villain", { kind: "raise", by: 50, to: 100 }, true),
      ],
      uncalled: [{ player: "villain", amount: 50 }],
      totalPot: 100,
      collected: [{ player: "hero", amount: 100 }],
    });
    const ev = allInExpectation(short, 7)!;
    expect(ev).toBeGreaterThan(29);
    expect(ev).toBeLessThan(34);
  });

  it.each([
    ["a complete board", { actions: [...hand().actions, act("river", "villain", { kind: "check" })] }],
    ["a hand not shown", { shown: [] }],
    ["a multiway pot", { actions: [act("preflop", "third", { kind: "call", amount: 100 }), ...hand().actions] }],
  ])("falls back to the actual result with %s", (_name, overrides) => {
    const played = hand(overrides as Partial<HandJson>);
    expect(allInExpectation(played, 1)).toBeNull();
    expect(handEv(played)).toBe(actualResult(played));
  });

  it("counts the actual result as what came back less what went in", () => {
    expect(actualResult(hand())).toBe(100);
    expect(actualResult(hand({ collected: [{ player: "villain", amount: 200 }] }))).toBe(-100);
  });

  it("seeds with the id modulo 2147483647, large ids included", () => {
    expect(seedOf(2147483648)).toBe(1);
    expect(seedOf("254819837493")).toBe(Number(254819837493n % 2147483647n));
    expect(handEv(hand())).toBe(handEv(hand()));
  });
});

interface Fake {
  deps: EvLoopDeps;
  asked: number[];
  kept: [number | string, number, string][][];
  pauses: number;
  refreshes: number;
  reported: string[];
}

function fake(passes: HandJson[][], options: { msPerHand?: number; keepFails?: boolean } = {}): Fake {
  let clock = 0;
  const state: Fake = {
    asked: [],
    kept: [],
    pauses: 0,
    refreshes: 0,
    reported: [],
    deps: {
      pending: async (limit) => {
        state.asked.push(limit);
        return passes.shift() ?? [];
      },
      keep: async (worth) => {
        if (options.keepFails) throw new Error("refused");
        state.kept.push(worth);
      },
      evOf: (played) => {
        clock += options.msPerHand ?? 1;
        return Number(played.id) * 10;
      },
      now: () => clock,
      pause: async () => {
        state.pauses += 1;
      },
      refresh: () => {
        state.refreshes += 1;
      },
      report: (what) => {
        state.reported.push(what);
      },
    },
  };
  return state;
}

const ids = (...list: number[]) => list.map((id) => hand({ id }));

describe("the all-in EV loop", () => {
  it("stops after one request when nothing waits", async () => {
    const state = fake([]);
    await runEvLoop(state.deps, new Set()).done;
    expect(state.asked).toEqual([50]);
    expect(state.kept).toEqual([]);
  });

  it("keeps each pass in order, raises the version and asks again until none is left", async () => {
    const state = fake([ids(3, 2), ids(1)]);
    const sent = new Set<string>();
    await runEvLoop(state.deps, sent).done;
    expect(state.kept).toEqual([[[3, 30, "pokerstars"], [2, 20, "pokerstars"]], [[1, 10, "pokerstars"]]]);
    expect(state.refreshes).toBe(2);
    expect(state.asked).toEqual([50, 50, 50]);
    expect([...sent]).toEqual(["3", "2", "1"]);
  });

  it("refreshes the pages at most every few seconds while it runs, and once at the end", async () => {
    // Ten passes of 50 hands at 20 ms a hand: a pass every second.
    const passes = Array.from({ length: 10 }, (_, pass) => ids(...Array.from({ length: 50 }, (_, at) => pass * 50 + at + 1)));
    const state = fake(passes, { msPerHand: 20 });
    await runEvLoop(state.deps, new Set()).done;
    expect(state.kept).toHaveLength(10);
    // After the first pass, after the sixth (5 s later), and at the end.
    expect(state.refreshes).toBe(3);
    expect(REFRESH_MS).toBe(5000);
  });

  it("refreshes what it kept when it is cancelled or fails", async () => {
    const state = fake([ids(1), ids(2), ids(3)]);
    const run = runEvLoop({ ...state.deps, keep: async (worth) => {
      await state.deps.keep(worth);
      if (state.kept.length === 2) run.cancel();
    } }, new Set());
    await run.done;
    expect(state.kept).toHaveLength(2);
    expect(state.refreshes).toBe(2);

    const failing = fake([ids(1), ids(2)]);
    let keeps = 0;
    await runEvLoop({ ...failing.deps, keep: async (worth) => {
      keeps += 1;
      if (keeps === 2) throw new Error("refused");
      await failing.deps.keep(worth);
    } }, new Set()).done;
    expect(failing.reported).toEqual(["Could not work out the all-ins"]);
    expect(failing.refreshes).toBe(1);
  });

  it("drops hands already sent and Winamax hands, and stops when none is left", async () => {
    const state = fake([[...ids(1, 2), hand({ id: 3, site: "winamax" })], ids(9)]);
    await runEvLoop(state.deps, new Set(["1", "2"])).done;
    expect(state.kept).toEqual([]);
    expect(state.asked).toEqual([50]);
  });

  it("yields to the page between slices of work", async () => {
    const state = fake([ids(1, 2, 3, 4, 5, 6, 7, 8)], { msPerHand: 3 });
    await runEvLoop(state.deps, new Set()).done;
    expect(state.pauses).toBe(4);
    expect(state.kept[0]).toHaveLength(8);
  });

  it("sends nothing once cancelled in the middle of a pass", async () => {
    const state = fake([ids(1, 2, 3, 4)], { msPerHand: 6 });
    const sent = new Set<string>();
    const run = runEvLoop({ ...state.deps, pause: async () => run.cancel() }, sent);
    await run.done;
    expect(state.kept).toEqual([]);
    expect(sent.size).toBe(0);
  });

  it("stops and reports when a step fails", async () => {
    const state = fake([ids(1), ids(2)], { keepFails: true });
    await runEvLoop(state.deps, new Set()).done;
    expect(state.reported).toEqual(["Could not work out the all-ins"]);
    expect(state.asked).toEqual([50]);
  });

  it("runs only while a host shows and no ban holds, and starts again when the ban ends", async () => {
    let runs = 0;
    const runner = new EvLoopRunner(() => {
      runs += 1;
      return { ...fake([]).deps, pending: () => new Promise<HandJson[]>(() => {}) };
    });
    const leave = runner.host();
    expect(runner.running).toBe(false); // banned until the first list of clients arrives
    runner.setBanned(false);
    expect(runner.running).toBe(true);
    const second = runner.host();
    expect(runs).toBe(1);
    runner.setBanned(true);
    expect(runner.running).toBe(false);
    runner.setBanned(false);
    expect(runs).toBe(2);
    leave();
    expect(runner.running).toBe(true);
    second();
    expect(runner.running).toBe(false);
  });
});
