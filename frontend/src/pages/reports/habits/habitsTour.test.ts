// @vitest-environment node
import { describe, expect, it } from "vitest";
import { habitsTourSteps, type HabitsTourFacts } from "./habitsTour";

const facts = (change: Partial<HabitsTourFacts> = {}): HabitsTourFacts => ({
  hands: 1234,
  keySentence: "You raised first 18% of the times nobody had come in before you",
  pickedHabit: "Someone raised, you called",
  adviceHidden: false,
  ...change,
});

describe("the habits tour", () => {
  it.each<[string, Partial<HabitsTourFacts>, string[]]>([
    ["with advice allowed", {}, ["", "scope", "key-habits", "columns", "view", "spot", "findings", "tutorial"]],
    ["while advice is hidden", { adviceHidden: true }, ["", "scope", "key-habits", "columns", "view", "spot", "tutorial"]],
  ])("rings the view's parts in order %s", (_case, change, targets) => {
    expect(habitsTourSteps(facts(change)).map((step) => step.target ?? "")).toEqual(targets);
  });

  it.each<[string, Partial<HabitsTourFacts>, number, string]>([
    ["counts the hands", {}, 1, "Everything below follows this bar. Pick the game, the days and a seat: right now it counts 1,234 of your hands."],
    ["says nothing of hands before the answer", { hands: null }, 1, "Everything below follows this bar. Pick the game, the days and a seat."],
    ["says nothing of no hands", { hands: 0 }, 1, "Everything below follows this bar. Pick the game, the days and a seat."],
    ["quotes the first key habit", {}, 2, "These five say the most about your play. Here: you raised first 18% of the times nobody had come in before you."],
    ["explains without a key habit", { keySentence: null }, 2, "These five say the most about your play. Each shows how often you did it, out of the times you could."],
    [
      "names the ranges with advice allowed",
      {},
      3,
      "See where you stand, and if you’re changing. “Usually” is where winning regulars tend to be; “Before → now” sets your recent hands beside earlier ones, with an arrow only when the change is more than chance.",
    ],
    [
      "leaves the ranges out while advice is hidden",
      { adviceHidden: true },
      3,
      "See whether your play is changing. “Before → now” sets your recent hands beside earlier ones, with an arrow only when the change is more than chance.",
    ],
    ["names the picked habit", {}, 5, "See the hands behind a number. Here it is “Someone raised, you called”: its newest hands, the ones that lost the most, and a way to open them all in Hands."],
    ["asks for a row without one", { pickedHabit: null }, 5, "See the hands behind a number. Click any row to see its newest hands, the ones that lost the most, and a way to open them all in Hands."],
  ])("%s", (_case, change, step, text) => {
    expect(habitsTourSteps(facts(change))[step].text).toBe(text);
  });
});
