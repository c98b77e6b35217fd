// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import crossCheck from "./crossCheckDeals.json";
import { categoryOf, handValue } from "./handValue";
import { chanceOfHitting, mulberry32, odds, outs } from "./odds";
import { percentText } from "./percent";
import { potShares, smallEnough } from "./potShares";

describe("hand values", () => {
  it.each([
    [["As", "Ks", "Qs", "Js", "Ts", "2d", "3c"], 8, 8 * 759375 + 14 * 50625],
    [["As", "2s", "3s", "4s", "5s", "Ad", "Ac"], 8, 8 * 759375 + 5 * 50625],
    [["Ah", "2s", "3d", "4c", "5s", "9d", "Jc"], 4, 4 * 759375 + 5 * 50625],
    [["Ah", "2s", "3d", "4c", "5s", "6d", "Jc"], 4, 4 * 759375 + 6 * 50625],
    [["Kh", "Ks", "9d", "9c", "7s", "7d", "2c"], 2, 2 * 759375 + 13 * 50625 + 9 * 3375 + 7 * 225],
    [["Kh", "Ks", "Kd", "9c", "9s", "9d", "Ac"], 6, 6 * 759375 + 13 * 50625 + 9 * 3375],
    [["2h", "4s", "6d", "8c", "Ts"], 0, 10 * 50625 + 8 * 3375 + 6 * 225 + 4 * 15 + 2],
  ])("values %j", (cards, category, value) => {
    expect(handValue(cards)).toBe(value);
    expect(categoryOf(value)).toBe(category);
  });
});

describe("pot shares", () => {
  it.each([
    ["a complete board", [["As", "Ah"], ["Kd", "Kc"]], ["2c", "7d", "9h", "Js", "3s"], [[0, 1]], [[1, 0]]],
    ["a split", [["Ah", "Kh"], ["Ad", "Kd"]], ["2c", "7d", "9s", "Js", "3c"], [[0, 1]], [[0.5, 0.5]]],
    ["a lone and an empty pot", [["Ah", "Kh"], ["Ad", "Kd"]], ["2c", "7d", "9s", "Js", "3c"], [[0], []], [[1, 0], [0, 0]]],
    [
      "a side pot without the best hand",
      [["As", "Ah"], ["Kd", "Kc"], ["Qs", "Qh"]],
      ["2c", "7d", "9h", "Js", "3s"],
      [[0, 1, 2], [1, 2]],
      [[1, 0, 0], [0, 1, 0]],
    ],
    ["the wheel under six-high", [["Ac", "Qc"], ["6h", "Jc"]], ["2s", "3d", "4c", "5h", "Kd"], [[0, 1]], [[0, 1]]],
    ["three pairs", [["7d", "2c"], ["Qc", "3h"]], ["Kh", "Ks", "9d", "9c", "7s"], [[0, 1]], [[0, 1]]],
    ["the case king on the river", [["Ah", "Ad"], ["Kh", "Kd"]], ["As", "Ks", "2c", "7c"], [[0, 1]], [[43 / 44, 1 / 44]]],
  ])("%s", (_what, holdings, board, pots, shares) => {
    const counted = potShares({ holdings, board, pots });
    counted.forEach((pot, i) => pot.forEach((share, p) => expect(share).toBeCloseTo(shares[i][p], 12)));
  });

  it("agrees with the back end's exact count on a few hundred random deals", () => {
    // The fixture's shares are checked by the back end's own test too.
    expect(crossCheck.length).toBe(300);
    for (const deal of crossCheck) {
      const counted = potShares(deal);
      counted.forEach((pot, i) => pot.forEach((share, p) => expect(Math.abs(share - deal.shares[i][p])).toBeLessThan(1e-9)));
    }
  });

  it("counts three players on the flop in the page, and samples preflop the same every time", () => {
    const flop = { holdings: [["As", "Ah"], ["Kd", "Kc"], ["7s", "8s"]], board: ["2c", "9h", "Td"], pots: [[0, 1, 2]] };
    expect(smallEnough(flop)).toBe(true);
    const preflop = { holdings: [["As", "Ah"], ["Ks", "Kh"]], board: [], pots: [[0, 1]] };
    expect(smallEnough(preflop)).toBe(false);
    expect(potShares(preflop)).toEqual(potShares(preflop));
  });
});

describe("odds", () => {
  it("samples aces against kings preflop with seed 1, the same every time", () => {
    const first = odds([["As", "Ah"], ["Ks", "Kh"]], []);
    expect(first.exact).toBe(false);
    expect(first.deals).toBe(40_000);
    expect(odds([["As", "Ah"], ["Ks", "Kh"]], [])).toEqual(first);
    expect(first.win[0]).toBeGreaterThan(0.8);
    expect(first.win[0]).toBeLessThan(0.84);
  });

  it("counts every deal on the flop, and samples with an unknown hand", () => {
    const flop = odds([["As", "Ah"], ["Ks", "Kh"]], ["2c", "7d", "9h"]);
    expect(flop).toMatchObject({ exact: true, deals: 990 });
    expect(flop.win[0] + flop.win[1] + flop.tie[0]).toBeCloseTo(1, 12);
    expect(odds([["As", "Ah"], null], ["2c", "7d", "9h", "Js", "3s"]).exact).toBe(false);
  });

  it("finds the outs on the turn and none preflop or on the river", () => {
    const found = outs([["Ah", "Ad"], ["Kh", "Kd"]], ["As", "Ks", "2c", "7c"])!;
    expect(found[0]).toMatchObject({ ahead: true, winning: [], splitting: [], left: 44 });
    expect(found[1]).toMatchObject({ ahead: false, winning: ["Kc"], splitting: [] });
    expect(outs([["Ah", "Ad"], ["Kh", "Kd"]], [])).toBeNull();
    expect(outs([["Ah", "Ad"], ["Kh", "Kd"]], ["As", "Ks", "2c", "7c", "3d"])).toBeNull();
    expect(chanceOfHitting(9, 47, 2)).toBeCloseTo(1 - (38 / 47) * (37 / 46), 12);
    expect(chanceOfHitting(1, 44, 1)).toBeCloseTo(1 / 44, 12);
    expect(chanceOfHitting(0, 44, 1)).toBe(0);
  });

  it("uses mulberry32", () => {
    const random = mulberry32(1);
    expect(random()).toBeCloseTo(0.6270739405881613, 12);
  });
});

describe("percentages", () => {
  it.each([
    [0.5, "en", "50.0%"],
    [0.0004, "en", "<0.1%"],
    [0, "en", "0.0%"],
    [0.8236, "de", "82,4 %"],
  ])("shows %s in %s as %s", (chance, language, text) => {
    expect(percentText(chance, language)).toBe(text.replace(" ", "\u00a0"));
  });
});
