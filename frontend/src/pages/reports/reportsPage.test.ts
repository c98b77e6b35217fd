// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  buyInRows,
  gameShown,
  groupingShown,
  moneyKindOf,
  nextSort,
  replacesHeld,
  reportCsv,
  sortOf,
  tabShown,
  tableSizeOf,
  tournamentCurrencyOf,
  type Tournament,
} from "./reportsChoices";
import { displayRow, type Report } from "./reportRows";
import { readReportsValue, reportsValueToSave } from "./reportsValue";

const report = (tableSizes: number[], kinds: string[]): Report => ({
  rows: [],
  total: { key: "total", hands: 0, net: 0, netBb: 0, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 },
  pendingAllIns: 0,
  tableSizes,
  moneyKinds: kinds.map((money, index) => ({ money, hands: 100 - index })),
});

const tournament = (buyIn: string, cents: number | null, extra: Partial<Tournament> = {}): Tournament => ({
  id: "tournament:1",
  sessionId: 1,
  tournamentId: 1,
  site: "pokerstars",
  entries: 1,
  startedAt: "2025-03-01T20:00:00.000Z",
  startedMs: 0,
  durationMinutes: 0,
  hands: 0,
  prizeUnknown: false,
  netCents: null,
  title: null,
  fromSummary: false,
  buyIn,
  buyInCents: cents,
  currency: "eur",
  costCents: cents,
  finished: true,
  place: null,
  prizeCents: null,
  bountiesCents: 0,
  ...extra,
});

describe("the saved Reports value", () => {
  it("reads invalid fields as their defaults and keeps the fields it does not use", () => {
    const value = readReportsValue({
      introDone: "yes",
      builder: { rows: 1 },
      view: { game: "omaha", period: { from: "2025-02-30", to: "2025-03-01" }, tableSize: "6", tab: "leaks", minHands: 7, sort: "net", descending: 0, chartView: "table", money: "jpy", site: "winamax" },
    });
    expect(value.introDone).toBe(false);
    expect(value.view).toMatchObject({ game: null, period: "all", tableSize: "6", tab: "leaks", minHands: 0, sort: "net", descending: true, chartView: "table", money: null, site: "winamax" });
    expect(reportsValueToSave({ ...value, introDone: true })).toMatchObject({ builder: { rows: 1 }, introDone: true, view: value.view });
    expect(readReportsValue("nonsense").view.period).toBe("all");
    expect(readReportsValue({ view: { period: { from: "2025-01-02", to: "2025-01-09" } } }).view.period).toEqual({ from: "2025-01-02", to: "2025-01-09" });
  });
});

describe("the Reports page's choices", () => {
  it("shows the game that exists, and the tournaments tab only for tournaments", () => {
    expect(gameShown("cash", false, true)).toBe("tournament");
    expect(gameShown(null, true, true)).toBe("cash");
    expect(gameShown("tournament", true, true)).toBe("tournament");
    expect(tabShown("tournaments", "cash")).toBe("results");
    expect(groupingShown("stakes", "tournament")).toBe("position");
    expect(sortOf("net", "tournament")).toBe("group");
  });

  it("falls back to the most played money kind while keeping the saved one", () => {
    const kinds = report([], ["eur", "play"]).moneyKinds;
    expect(moneyKindOf("usd", null, kinds)).toBe("eur");
    expect(moneyKindOf(null, "gbp", null)).toBe("gbp");
    expect(moneyKindOf(null, null, [])).toBeNull();
    expect(moneyKindOf("play", "eur", kinds)).toBe("play");
  });

  it("keeps the held report until the table sizes or money kinds change, and the chosen size only while played", () => {
    const held = report([6, 9], ["eur"]);
    expect(replacesHeld(held, report([6, 9], ["eur"]))).toBe(false);
    expect(replacesHeld(held, report([6], ["eur"]))).toBe(true);
    expect(tableSizeOf("6", held)).toBe(6);
    expect(tableSizeOf("2", held)).toBeNull();
    expect(tableSizeOf("all", held)).toBeNull();
  });

  it("cycles a column's sort: descending, ascending, then group order", () => {
    expect(nextSort("group", true, "hands")).toEqual({ sort: "hands", descending: true });
    expect(nextSort("hands", true, "hands")).toEqual({ sort: "hands", descending: false });
    expect(nextSort("hands", false, "hands")).toEqual({ sort: "group", descending: true });
  });
});

describe("tournaments by buy-in", () => {
  it("counts played, finished, in the money, places, cost, net and ROI per buy-in, highest first", () => {
    const rows = buyInRows(
      [
        tournament("€1", 100, { place: 3, prizeCents: 250 }),
        tournament("€1", 100, { place: 40 }),
        tournament("€1", 100, { finished: false }),
        tournament("€5", 500, { place: 1, bountiesCents: 100 }),
        tournament("Freeroll", 0, { place: 9 }),
        tournament("$2", 200, { currency: "usd" }),
      ],
      "eur",
    );
    expect(rows.map((row) => row.buyIn)).toEqual(["€5", "€1", "Freeroll"]);
    const one = rows[1];
    expect([one.played, one.finished, one.inTheMoney, one.inTheMoneyRate, one.averagePlace, one.cost, one.net]).toEqual([3, 2, 1, 0.5, 21.5, 300, -50]);
    expect(one.roi).toBeCloseTo(-50 / 300);
    expect(rows[0].inTheMoney).toBe(1); // a win counts in the money without a known prize
    expect(rows[2].roi).toBeNull();
  });

  it("shows the saved currency when used, else the most used one, else euros", () => {
    const list = [tournament("$2", 200, { currency: "usd" }), tournament("$2", 200, { currency: "usd" }), tournament("€1", 100)];
    expect(tournamentCurrencyOf("eur", null, list)).toBe("eur");
    expect(tournamentCurrencyOf("gbp", null, list)).toBe("usd");
    expect(tournamentCurrencyOf(null, null, [])).toBe("eur");
  });
});

describe("the report's CSV", () => {
  it("writes the columns, money in units, empty EV cells while pending, and the total", () => {
    const row = displayRow("position", { key: "btn", hands: 10, net: 1234, netBb: 5.555, evBb: 3, sawFlop: 5, showdowns: 2, wonAtShowdown: 1 });
    const total = displayRow("position", { key: "total", hands: 10, net: 1234, netBb: 5.555, evBb: 3, sawFlop: 5, showdowns: 0, wonAtShowdown: 0 });
    const text = reportCsv({ groupingName: "Position", game: "cash", money: "eur", evShown: true, evReady: false, byKey: false, rows: [row], total, totalLabel: "Total" }, ";");
    expect(text).toBe(
      "\uFEFFPosition;Hands;Result (EUR);Result (bb);bb/100;EV bb;EV bb/100;Saw flop %;Showdown %;Won at showdown %\n" +
        "BTN;10;12,34;5,56;55,55;;;50;20;50\n" +
        "Total;10;12,34;5,56;55,55;;;50;0;\n",
    );
  });
});
