// Every hand of the fixtures, as the real readers make them, stepped through
// from the deal to the last collection: the chips add up at every step (what
// the stacks, the bets, the pot and the rake hold is what the players sat down
// with), nothing goes negative, the side pots share out exactly what was put
// in, and the hand ends with the pot empty and every player's stack where the
// hand says it ends.
import { describe, expect, inject, it } from "vitest";
import { splitPots } from "../../frame/allInEv/handEv";
import type { ReplayHand } from "./hand";
import { buildFrames, type ReplayFrame } from "./frames";

declare module "vitest" {
  export interface ProvidedContext {
    fixtureHands: string;
    fixtureHandsSource: "tool" | "committed";
  }
}

interface FixtureHand {
  file: string;
  hand: ReplayHand;
}

const fixtures: FixtureHand[] = inject("fixtureHands")
  .split("\n")
  .filter((line) => line.trim() !== "")
  .map((line) => JSON.parse(line) as FixtureHand);

const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);
const label = ({ file, hand }: FixtureHand) => `${hand.site} ${hand.id} (${file.split("/").slice(-2).join("/")})`;

// What the players brought to the table, and the cash drop.
function startingChips(hand: ReplayHand): number {
  return sum(hand.seats.map((seat) => seat.stack)) + (hand.cashDrop ?? 0);
}

// The rake is taken out of the pot just before the first collection.
function raked(hand: ReplayHand, frame: ReplayFrame): number {
  return frame.event.kind === "collect" ? hand.rake : 0;
}

function collectedSoFar(frames: readonly ReplayFrame[], upTo: number): number {
  return sum(frames.slice(0, upTo + 1).flatMap((frame) => (frame.event.kind === "collect" ? [frame.event.amount] : [])));
}

describe("the fixture hands", () => {
  it("are hands of all four sites", () => {
    expect(fixtures.length).toBeGreaterThan(20);
    expect([...new Set(fixtures.map(({ hand }) => hand.site))].sort()).toEqual(["ggpoker", "partypoker", "pokerstars", "winamax"]);
  });
});

describe.each(fixtures.map((fixture) => [label(fixture), fixture] as const))("%s", (_name, { hand }) => {
  const frames = buildFrames(hand);

  it("steps from the deal through every action to the last collection", () => {
    expect(frames[0].event.kind).toBe("deal");
    const actions = hand.actions.filter((action) => action.kind.kind !== "postAnte").length;
    expect(frames.filter((frame) => ["post", "fold", "check", "call", "bet", "raise"].includes(frame.event.kind))).toHaveLength(actions);
    if (hand.collected.length > 0) expect(frames[frames.length - 1].event.kind).toBe("collect");
    expect(frames.filter((frame) => frame.event.kind === "collect")).toHaveLength(hand.collected.length);
  });

  it("keeps every chip at every step", () => {
    const start = startingChips(hand);
    frames.forEach((frame, at) => {
      const onTable = sum(frame.seats.map((seat) => seat.stack + seat.bet)) + frame.pot + raked(hand, frame);
      expect(onTable, `step ${at}: ${frame.caption}`).toBe(start);
      expect(Math.min(frame.pot, ...frame.seats.flatMap((seat) => [seat.stack, seat.bet])), `step ${at}`).toBeGreaterThanOrEqual(0);
      const putIn = sum(frame.seats.map((seat) => seat.putIn)) + (hand.cashDrop ?? 0);
      const held = frame.pot + sum(frame.seats.map((seat) => seat.bet)) + raked(hand, frame) + collectedSoFar(frames, at);
      expect(held, `step ${at}: what was put in is in the middle or paid out`).toBe(putIn);
    });
  });

  it("shares the side pots out of exactly what was put in", () => {
    frames.forEach((frame, at) => {
      const live = frame.seats.filter((seat) => seat.dealtIn && !seat.folded && seat.putIn > 0).map((seat) => seat.player);
      if (live.length === 0) return;
      const putIn = new Map(frame.seats.map((seat) => [seat.player, seat.putIn]));
      const pots = splitPots(putIn, live);
      expect(sum(pots.map((pot) => pot.amount)), `step ${at}`).toBe(sum([...putIn.values()]));
      for (const pot of pots) expect(pot.players.length, `step ${at}`).toBeGreaterThan(0);
    });
  });

  it("ends with the pot paid out and every stack where the hand leaves it", () => {
    const last = frames[frames.length - 1];
    // A cash drop that the hand's total pot leaves out stays in the middle.
    if (sum(hand.collected.map((pot) => pot.amount)) + hand.rake === hand.totalPot) expect(last.pot).toBe(hand.cashDrop ?? 0);
    for (const seat of hand.seats) {
      const end = last.seats.find((entry) => entry.player === seat.player)!;
      const won = sum(hand.collected.filter((pot) => pot.player === seat.player).map((pot) => pot.amount));
      expect(end.stack, seat.player).toBe(seat.stack - end.putIn + won);
      expect(end.bet, seat.player).toBe(0);
    }
  });
});
