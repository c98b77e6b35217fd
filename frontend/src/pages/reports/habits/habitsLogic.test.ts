// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { changeOf, firstRow, findings, habitHandsFilter, possibleIn, seatCell, seatRange, sections, stretchesOf, usualRange, type HabitCount } from "./habitsLogic";
import { SPOT_ORDER, type Spot } from "./spots";

function row(spot: Spot, counts: Partial<HabitCount> = {}): HabitCount {
  return { spot, could: 0, did: 0, netBb: 0, netBbSquares: 0, evBb: 0, earlierCould: 0, earlierDid: 0, recentCould: 0, recentDid: 0, ...counts };
}

describe("the stretches compared", () => {
  it("sets the last 30 days against every earlier day for all time", () => {
    expect(stretchesOf("all", "earlier", "2024-03-31")).toMatchObject({ recent: { from: "2024-03-02", to: "2024-03-31" }, earlier: { from: null, to: "2024-03-01" } });
  });

  it("sets the week before against the last 7 days", () => {
    expect(stretchesOf("7d", "before", "2024-03-31")).toMatchObject({ recent: { from: "2024-03-25", to: "2024-03-31" }, earlier: { from: "2024-03-18", to: "2024-03-24" }, days: 7 });
  });

  it("takes a named period's own days, and nothing for none", () => {
    expect(stretchesOf({ from: "2024-02-28", to: "2024-03-01" }, "before", "2024-03-31")).toMatchObject({
      recent: { from: "2024-02-28", to: "2024-03-01" },
      earlier: { from: "2024-02-25", to: "2024-02-27" },
      named: true,
    });
    expect(stretchesOf("year", "earlier", "2024-03-31")?.earlier).toEqual({ from: null, to: "2023-12-31" });
    expect(stretchesOf("all", "none", "2024-03-31")).toBeNull();
  });
});

describe("a row's change", () => {
  it.each([
    ["29 chances in one stretch is not enough", { earlierCould: 29, earlierDid: 0, recentCould: 100, recentDid: 90 }, false, false],
    ["a big gap over many chances is clear", { earlierCould: 200, earlierDid: 20, recentCould: 200, recentDid: 60 }, true, true],
    ["a small gap is not clear", { earlierCould: 100, earlierDid: 20, recentCould: 100, recentDid: 24 }, true, false],
    ["no spread is not clear", { earlierCould: 50, earlierDid: 0, recentCould: 50, recentDid: 0 }, true, false],
  ])("%s", (_name, counts, enough, clear) => {
    const change = changeOf(row("open", counts));
    expect(change.enough).toBe(enough);
    expect(change.clear).toBe(clear);
  });
});

describe("the rows shown", () => {
  const spots = SPOT_ORDER.map((spot, index) => row(spot, { could: index === 1 ? 4 : 10 + index, did: index }));

  it("hides rows under 5 chances, puts the key habits first and leaves them out of their groups", () => {
    const { sections: shown, hidden } = sections(spots, "chances");
    expect(hidden).toBe(1);
    expect(shown[0]).toMatchObject({ heading: "key" });
    expect(shown[0].rows.map((entry) => entry.spot)).toEqual(["open", "foldRaise", "threeBet", "bbDefend", "cbet"]);
    const preflop = shown.find((section) => section.heading === "preflop")!;
    expect(preflop.rows.map((entry) => entry.spot)).toEqual(["reRaisedRaise", "reRaisedFold", "reRaisedCall", "callRaise"]);
  });

  it("sorts by the rate, and by change with rows without enough last", () => {
    const rows = [row("limp", { could: 10, did: 1 }), row("callRaise", { could: 10, did: 9 })];
    expect(sections(rows, "often").sections[0].rows.map((entry) => entry.spot)).toEqual(["callRaise", "limp"]);
    const changing = [
      row("limp", { could: 10, earlierCould: 10, recentCould: 10 }),
      row("callRaise", { could: 10, earlierCould: 100, earlierDid: 10, recentCould: 100, recentDid: 50 }),
    ];
    expect(sections(changing, "change").sections[0].rows.map((entry) => entry.spot)).toEqual(["callRaise", "limp"]);
  });

  it("picks a clear change first, then a spot that is not an outcome", () => {
    const rows = [row("showdown", { could: 50, did: 40 }), row("limp", { could: 50, did: 5 }), row("callRaise", { could: 50, did: 3, earlierCould: 100, earlierDid: 5, recentCould: 100, recentDid: 40 })];
    expect(firstRow(rows)?.spot).toBe("callRaise");
    expect(firstRow(rows.slice(0, 2))?.spot).toBe("limp");
  });

  it("knows the spots that cannot happen in a seat", () => {
    expect(possibleIn("open", "bb")).toBe(false);
    expect(possibleIn("bbFold", "btn")).toBe(false);
    expect(seatCell("open", "bb", row("open", { could: 50 }))).toBe("never");
    expect(seatCell("open", "btn", row("open", { could: 19 }))).toBe("few");
    expect(seatCell("open", "btn", row("open", { could: 20 }))).toBe("shown");
  });
});

describe("usual ranges and findings", () => {
  it("takes the statistic's range, its complement, the seat guides and the table guides", () => {
    const cbet = usualRange("cbet", "cash", 6, null)!;
    expect(cbet).toMatchObject({ kind: "leak", stat: "cbet" });
    expect(usualRange("cbetCheck", "cash", 6, null)).toMatchObject({ kind: "complement", low: 100 - cbet.high, high: 100 - cbet.low });
    expect(usualRange("open", "cash", 6, "utg")).toMatchObject({ low: 15, high: 18, kind: "guides", grade: "agree" });
    expect(usualRange("open", "cash", 6, "btn")).toMatchObject({ kind: "leak", stat: "steal" });
    expect(usualRange("open", "cash", 6, null)).toBeNull();
    expect(usualRange("foldRaise", "cash", 9, null)).toMatchObject({ low: 85, high: 93 });
    expect(usualRange("reRaisedCall", "cash", 9, null)).toBeNull();
    expect(usualRange("bbFold", "tournament", 9, null)).toMatchObject({ kind: "leakNear", near: true, stat: "foldToSteal" });
    expect(usualRange("limp", "tournament", 9, null)).toBeNull();
  });

  it("gives a seat's cell the statistic tied to seats, the seat guide, else the row's range marked near", () => {
    expect(seatRange("open", "cash", 6, "sb")).toMatchObject({ kind: "leak", stat: "steal", near: false });
    expect(seatRange("open", "cash", 6, "co")).toMatchObject({ low: 25, high: 30, kind: "guides", grade: "rough", near: false });
    expect(seatRange("open", "cash", 9, "co")).toBeNull();
    expect(seatRange("threeBet", "cash", 6, "btn")).toMatchObject({ low: 7.5, high: 12, grade: "one" });
    expect(seatRange("threeBet", "cash", 6, "co")).toMatchObject({ kind: "leak", stat: "threeBet", near: true });
    expect(seatRange("cbetCheck", "cash", 6, "co")).toMatchObject({ kind: "complement", near: false });
    expect(seatRange("flopCall", "tournament", 6, "co")).toBeNull();
  });

  it("names the clearest change, the row furthest outside a leak range and the spot done most", () => {
    const rows = [
      row("callRaise", { could: 300, did: 30, earlierCould: 100, earlierDid: 5, recentCould: 100, recentDid: 40 }),
      row("cbet", { could: 100, did: 99 }),
      row("limp", { could: 400, did: 200 }),
      row("showdown", { could: 500, did: 135 }),
    ];
    const found = findings(rows, (entry) => usualRange(entry.spot, "cash", 6, null));
    expect(found.map((entry) => [entry.kind, entry.row.spot])).toEqual([
      ["change", "callRaise"],
      ["range", "cbet"],
      ["most", "limp"],
    ]);
  });

  it("opens a row's hands with the habit and the scope", () => {
    const filter = habitHandsFilter({ game: "cash", period: "30d", money: "usd", site: null }, "cbet", "c-bet", "btn", 10);
    expect(filter).toMatchObject({ game: "cash", period: "30d", money: "usd", position: "btn", habit: { spot: "cbet", worst: 10, label: "c-bet" } });
    expect(habitHandsFilter({ game: "tournament", period: "all", money: "usd", site: "pokerstars" }, "open", "x", null).money).toBeNull();
  });
});
