// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { avatarOf, barScale, drawnRowCount, FLING_GAP_MS, labelSent, nextPlayersSort, outrunsView, readStatColors, rowSlots, rowsInView, rowsNearView, settledSlots, statLook, pagesAround, pagesOf, playersPageArgs, statText, visibleRows } from "./playersLogic";

describe("the players list", () => {
  it("starts a new sort descending, except the name", () => {
    expect(nextPlayersSort("hands", true, "name")).toEqual({ sort: "name", descending: false });
    expect(nextPlayersSort("hands", true, "vpip")).toEqual({ sort: "vpip", descending: true });
    expect(nextPlayersSort("vpip", true, "vpip")).toEqual({ sort: "vpip", descending: false });
  });

  it("draws the rows in view and 12 on each side, and asks their pages", () => {
    expect(visibleRows(0, 0, 10_000)).toEqual({ first: 0, last: Math.ceil(600 / 44) + 12 });
    expect(visibleRows(44 * 5000, 440, 10_000)).toEqual({ first: 4988, last: 5022 });
    expect(visibleRows(0, 440, 3)).toEqual({ first: 0, last: 3 });
    expect(pagesOf(95, 210)).toEqual([0, 1, 2]);
    expect(pagesOf(5, 5)).toEqual([]);
    // The pages a whole page beyond the rows drawn are asked too, within the list.
    expect(pagesAround(0, 26, 648)).toEqual([0, 1]);
    expect(pagesAround(190, 230, 648)).toEqual([0, 1, 2, 3]);
    expect(pagesAround(600, 648, 648)).toEqual([5, 6]);
    expect(pagesAround(0, 3, 3)).toEqual([0]);
  });

  it("keeps a row in the same drawn element while it stays in view, whatever the scroll", () => {
    const count = drawnRowCount(628);
    expect(count).toBe(Math.ceil(628 / 44) + 26);
    const total = 10_000;
    let before = new Map<number, number>();
    // Scrolls of every size, down and back, including jumps past the whole window.
    for (const top of [0, 44, 20 * 44, 21 * 44 + 7, 60 * 44, 20_000, 440_000 - 628, 30 * 44, 0]) {
      const { first, last } = visibleRows(top, 628, total);
      expect(last - first).toBeLessThanOrEqual(count);
      const slots = rowSlots(first, last, count);
      const shown = slots.filter((index) => index !== undefined);
      expect(shown.sort((a, b) => a - b)).toEqual(Array.from({ length: last - first }, (_, at) => first + at));
      const now = new Map<number, number>(slots.flatMap((index, slot) => (index === undefined ? [] : [[index, slot]])));
      for (const [index, slot] of now) if (before.has(index)) expect(before.get(index)).toBe(slot);
      before = now;
    }
    expect(rowSlots(0, 3, count).slice(0, 4)).toEqual([0, 1, 2, undefined]);
  });

  it("sends the request the back end reads", () => {
    const args = playersPageArgs({ search: "ann", minHands: 10, sort: "hands", descending: true, hasNote: true, label: 4, site: null, seats: 6 }, 3);
    expect(args).toEqual({
      query: { search: "ann", minHands: 10, sort: "hands", descending: true, label: 4, notes: "with", notedSince: null, site: null },
      format: null,
      seats: 6,
      page: 3,
      size: 100,
    });
  });

  it("sends a chosen label only while labels show and it still exists", () => {
    const labels = { colors: [{ id: 1 }, { id: 4 }] };
    expect(labelSent(4, true, labels)).toBe(4);
    expect(labelSent(4, true, null)).toBe(4);
    expect(labelSent(4, false, labels)).toBeNull();
    expect(labelSent(2, true, labels)).toBeNull();
    expect(labelSent(null, true, labels)).toBeNull();
  });

  it("makes an avatar from the name", () => {
    expect(avatarOf("pokerHero1").text).toBe("P1");
    expect(avatarOf("player1234").text).toBe("P34");
    expect(avatarOf("anna").text).toBe("AN");
    expect(avatarOf("__").text).toBe("?");
    const color = avatarOf("anna").color;
    expect(color).toBeGreaterThanOrEqual(1);
    expect(color).toBeLessThanOrEqual(8);
  });

  it("writes values as the catalogue does, and colours them only on a steady sample", () => {
    const counters = { hands: 400, vpip: { count: 1, total: 3 }, af: { count: 5, total: 2 }, pfr: { count: 0, total: 0 }, threeBet: { count: 60, total: 300 } };
    expect(statText(counters, "vpip")).toBe("33");
    expect(statText(counters, "af")).toBe("2.5");
    expect(statText(counters, "pfr")).toBe("–");
    expect(statLook(counters, "vpip", 6)).toMatchObject({ tone: "neutral", faded: true });
    expect(statLook(counters, "threeBet", 6)).toMatchObject({ tone: "hot", faded: false });
    expect(barScale("vpip")).toBe(60);
    expect(barScale("wsd")).toBe(100);
    expect(barScale("afFlop")).toBe(6);
  });

  it("reads the stat colours leniently", () => {
    expect(readStatColors({ colors: { cold: "#AABBCC", hot: "red" } })).toEqual({ cold: "#aabbcc", hot: null });
    expect(readStatColors(null)).toEqual({ cold: null, hot: null });
    expect(readStatColors({ colors: 3 })).toEqual({ cold: null, hot: null });
  });
});

describe("the players list while it scrolls", () => {
  it("draws the rows in view at once and the overscan of where the scroll settled", () => {
    const count = drawnRowCount(440);
    // Settled at the top, then scrolled 20 rows down in one step.
    const window = visibleRows(20 * 44, 440, 1000);
    const view = rowsInView(20 * 44, 440, 1000);
    expect(view).toEqual({ first: 20, last: 30 });
    const settled = visibleRows(0, 440, 1000);
    const before = rowSlots(settled.first, settled.last, count);
    const slots = settledSlots(window, view, settled, count, before);
    const drawn = slots.filter((index): index is number => index !== undefined);
    // Every row in view is drawn, and each element shows its own row or the one it showed.
    for (let index = view.first; index < view.last; index++) expect(slots[index % count]).toBe(index);
    slots.forEach((index, slot) => expect(index === undefined || index % count === slot).toBe(true));
    // The overscan below the view waits; what it keeps lies outside the window.
    expect(drawn.filter((index) => index >= view.last)).toEqual([]);
    for (const index of drawn) expect((index >= window.first && index < window.last) === (index >= 8 && index < 30)).toBe(true);
    // Once settled, the whole window is drawn, and the elements left without a row show nothing.
    expect(settledSlots(window, view, window, count, [])).toEqual(rowSlots(window.first, window.last, count));
  });

  it("tells a scroll that outruns the view from one that only jumps or slows", () => {
    const cases: [string, number, number, number, boolean][] = [
      ["a view a frame, twice running", 600, 600, 16, true],
      ["the same, going up", -880, -880, 16, true],
      ["a turn at full speed", -880, 880, 16, true],
      ["a wheel's few rows", 132, 132, 16, false],
      ["a single jump, as to the end", 20000, 44, 16, false],
      ["slowing to under a view", 500, 880, 16, false],
      ["two jumps far apart", 880, 880, FLING_GAP_MS, false],
    ];
    for (const [what, step, previous, since, outruns] of cases) expect(outrunsView(step, previous, since, 600), what).toBe(outruns);
    // A list not laid out yet has no view to outrun.
    expect(outrunsView(880, 880, 16, 0)).toBe(false);
  });

  it("finds the rows in view at the ends of the list", () => {
    expect(rowsInView(0, 0, 3)).toEqual({ first: 0, last: 3 });
    expect(rowsInView(44 * 100, 440, 105)).toEqual({ first: 100, last: 105 });
    expect(rowsInView(0, 440, 0)).toEqual({ first: 0, last: 0 });
    // The lead drawn with the view stops at both ends.
    expect(rowsNearView(44 * 100, 440, 1000)).toEqual({ first: 98, last: 112 });
    expect(rowsNearView(0, 440, 1000)).toEqual({ first: 0, last: 12 });
    expect(rowsNearView(44 * 100, 440, 105)).toEqual({ first: 98, last: 105 });
  });
});
