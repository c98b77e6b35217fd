import { afterEach, describe, expect, it } from "vitest";

import { rememberPickers, rememberedPickers, type PickersScope } from "./heldPickers";

const KEY = "tarsk-hud.reports-pickers";
const scope: PickersScope = { game: "cash", period: "all", site: null };
const scopeText = JSON.stringify(["cash", "all", null]);

describe("the pickers kept between starts", () => {
  afterEach(() => window.localStorage.clear());

  it("gives back what was kept for the same choices only", () => {
    const held = { tableSizes: [6, 9], moneyKinds: [{ money: "usd", hands: 12 }] };
    rememberPickers(scope, held);
    expect(rememberedPickers(scope)).toEqual(held);
    expect(rememberedPickers({ ...scope, game: "tournament" })).toBeNull();
  });

  // Storage is written by other versions and can be edited by hand: anything
  // not of the kept shape is forgotten, never half read.
  it.each([
    ["nothing kept", null],
    ["not JSON", "{"],
    ["a number", "7"],
    ["sizes not a list", JSON.stringify({ scope: scopeText, tableSizes: 6, moneyKinds: [] })],
    ["a size not whole", JSON.stringify({ scope: scopeText, tableSizes: [6.5], moneyKinds: [] })],
    ["a money without hands", JSON.stringify({ scope: scopeText, tableSizes: [6], moneyKinds: [{ money: "usd" }] })],
    ["a money of another kind", JSON.stringify({ scope: scopeText, tableSizes: [6], moneyKinds: [null] })],
  ])("forgets %s", (_, stored) => {
    if (stored !== null) window.localStorage.setItem(KEY, stored);
    expect(rememberedPickers(scope)).toBeNull();
  });
});
