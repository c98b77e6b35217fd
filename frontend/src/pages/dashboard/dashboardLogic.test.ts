// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { KEY_STATS, type StatId } from "../../hud/catalogue";
import type { SessionRow } from "../sessions/sessionLogic";
import { dropIndex, moveStat, moveStatTo, seatOptions, shownKeyStats, storedChoice, tickStat } from "./keyStats";
import { calendarGrid, calendarWeeks, dayStrength, longestStreak, records, runningTotal, tournamentNumbers } from "./results";
import { chosenCurrency, gameCurrencies, gameOf, moneyOf, periodOf, rankCurrencies, scopeHandsFilter, type DashboardAnswer, type TournamentResult } from "./scope";
import { offeredSites, tickSite } from "./sitePick";

const DAY = 86_400_000;
const NOW = Date.UTC(2024, 2, 31, 12);
const clock = { nowMs: NOW, today: "2024-03-31" };

function session(id: number, currency: SessionRow["currency"], startedMs: number, net = 0): SessionRow {
  return { id, site: "pokerstars", format: "cash", currency, tournament: null, startedMs, endedMs: startedMs, durationMinutes: 60, hands: 100, tables: ["T"], stakes: [], maxSeats: [6], net, netCurrency: currency, netBb: net / 10 };
}

function tournament(overrides: Partial<TournamentResult>): TournamentResult {
  return { id: "tournament:1", startedAt: new Date(NOW - DAY).toISOString(), fromSummary: false, sessionId: 1, tournamentId: 1, site: "pokerstars", buyIn: "$1", buyInCents: 100, currency: "usd", entries: 1, costCents: 100, startedMs: NOW - DAY, durationMinutes: 30, hands: 50, place: null, finished: true, prizeCents: 0, bountiesCents: 0, prizeUnknown: false, netCents: -100, title: null, ...overrides };
}

function answer(overrides: Partial<DashboardAnswer> = {}): DashboardAnswer {
  return { cash: [], tournaments: [], anyCash: true, anyTournaments: false, recentCash: false, recentTournaments: false, ...overrides };
}

describe("the dashboard's scope", () => {
  it("takes cash with cash hands only, else tournaments, and play money as cash unless both kinds are there", () => {
    expect(gameOf(null, answer())).toBe("cash");
    expect(gameOf(null, answer({ anyTournaments: true }))).toBe("tournaments");
    const play = answer({ cash: [session(1, null, NOW)] });
    expect(gameOf("playMoney", play)).toBe("cash");
    expect(moneyOf("cash", play, null)).toBe("play");
    expect(gameOf("playMoney", answer({ cash: [session(1, null, NOW), session(2, "eur", NOW)] }))).toBe("playMoney");
  });

  it("ranks currencies by use, ties by first appearance, and keeps a pick only when the game has it", () => {
    expect(rankCurrencies(["usd", "eur", null, "eur", "gbp", "usd", "cad"])).toEqual(["usd", "eur", "gbp", "cad"]);
    const mixed = answer({ cash: [session(1, "usd", NOW), session(2, "eur", NOW), session(3, "eur", NOW)] });
    const currencies = gameCurrencies("cash", mixed);
    expect(currencies).toEqual(["eur", "usd"]);
    expect(chosenCurrency(currencies, null, "usd")).toBe("usd");
    expect(chosenCurrency(currencies, "gbp", "cad")).toBe("eur");
    expect(chosenCurrency([], "usd", null)).toBeNull();
  });

  it("shows the last 30 days when the scope was played in them, else all time", () => {
    const old = answer({ cash: [session(1, "usd", NOW - 40 * DAY)] });
    expect(periodOf(null, "cash", "usd", old, clock)).toBe("all");
    const recent = answer({ cash: [session(1, "usd", NOW - 40 * DAY), session(2, "eur", NOW - DAY)] });
    expect(periodOf(null, "cash", "eur", recent, clock)).toBe("30d");
    expect(periodOf(null, "cash", "usd", recent, clock)).toBe("all");
    expect(periodOf("7d", "cash", "usd", old, clock)).toBe("7d");
  });

  it("hands widgets a filter with the scope's game, period, money and sites", () => {
    const scope = { game: "cash" as const, money: "usd" as const, period: "30d" as const, clock };
    expect(scopeHandsFilter(scope, ["pokerstars", "winamax"])).toMatchObject({ game: "cash", period: "30d", money: "usd", site: null, sites: ["pokerstars", "winamax"] });
    expect(scopeHandsFilter({ ...scope, game: "tournaments" }, ["winamax"])).toMatchObject({ game: "tournament", money: null, site: "winamax" });
  });

  it("picks sites in the fixed order, an empty or full pick meaning all", () => {
    expect(tickSite([], ["pokerstars", "winamax", "ggpoker"], "ggpoker")).toEqual(["ggpoker"]);
    expect(tickSite(["ggpoker"], ["pokerstars", "winamax", "ggpoker"], "pokerstars")).toEqual(["pokerstars", "ggpoker"]);
    expect(tickSite(["pokerstars", "ggpoker"], ["pokerstars", "winamax", "ggpoker"], "winamax")).toEqual([]);
    expect(offeredSites(["pokerstars", "ggpoker"], ["winamax"], true)).toEqual(["pokerstars", "winamax"]);
  });
});

describe("the results widgets", () => {
  it("counts tournaments: ROI over known costs, re-entries and the money", () => {
    const numbers = tournamentNumbers([
      tournament({ costCents: 100, prizeCents: 300, place: 1, entries: 2 }),
      tournament({ costCents: null, prizeCents: 0, finished: true }),
      tournament({ costCents: 100, prizeCents: null, bountiesCents: 50, finished: false }),
    ]);
    expect(numbers).toMatchObject({ buyIns: 200, cashed: 350, net: 150, won: 1, reEntries: 1, finished: 2, inTheMoney: 1, someCostUnknown: true });
    expect(numbers.roi).toBeCloseTo(((350 - 200) / 200) * 100);
  });

  it("names the best and worst (earlier on ties), runs, and never a prize-unknown win as best", () => {
    const found = records([
      { id: 1, startedMs: 1, net: 50, prizeUnknown: false },
      { id: 2, startedMs: 2, net: 50, prizeUnknown: false },
      { id: 3, startedMs: 3, net: -20, prizeUnknown: false },
      { id: 4, startedMs: 4, net: 0, prizeUnknown: true },
      { id: 5, startedMs: 5, net: 10, prizeUnknown: false },
    ]);
    expect(found.best?.id).toBe(1);
    expect(found.worst?.id).toBe(3);
    expect(found.longestWin).toBe(2);
    expect(found.current).toEqual({ outcome: "won", count: 2 });
    expect(records([{ id: 9, startedMs: 1, net: 5, prizeUnknown: false }]).only?.id).toBe(9);
  });

  it("runs the total over hands for cash and over entries for tournaments", () => {
    const rows = [
      { net: 10, hands: 100, sessionId: 2, startedMs: 20 },
      { net: -5, hands: 50, sessionId: 1, startedMs: 10 },
    ];
    expect(runningTotal(rows, false).map((point) => [point.x, point.total])).toEqual([[50, -5], [150, 5]]);
    expect(runningTotal(rows, true).map((point) => point.x)).toEqual([1, 2]);
  });

  it("lays the calendar out in Monday weeks that fit the width, with colour strengths", () => {
    expect(calendarWeeks(28 + 15 * 10 - 3)).toBe(10);
    expect(calendarWeeks(10)).toBe(1);
    expect(calendarWeeks(5000)).toBe(52);
    const grid = calendarGrid("2024-03-31", 2);
    expect(grid[0][0]).toBe("2024-03-18");
    expect(grid[1][6]).toBe("2024-03-31");
    expect([dayStrength(10, 100), dayStrength(26, 100), dayStrength(-100, 100), dayStrength(0, 100)]).toEqual([1, 2, 4, 0]);
    expect(longestStreak(["2024-03-01", "2024-03-03", "2024-03-04", "2024-03-05"])).toEqual({ count: 3, from: "2024-03-03" });
  });
});

describe("the key stats", () => {
  it("shows the usual 12 until a list is stored, ticks within 1 to 24 and moves one place at a time", () => {
    expect(shownKeyStats(undefined)).toEqual([...KEY_STATS]);
    expect(shownKeyStats({ stats: ["pfr", "nonsense", "vpip"] })).toEqual(["pfr", "vpip"]);
    expect(tickStat(["vpip"], "vpip")).toEqual(["vpip"]);
    expect(tickStat(["vpip"], "pfr")).toEqual(["vpip", "pfr"]);
    expect(moveStat(["vpip", "pfr", "af"], "af", -1)).toEqual(["vpip", "af", "pfr"]);
    expect(moveStat(["vpip", "pfr"], "vpip", -1)).toEqual(["vpip", "pfr"]);
  });

  it.each<[string, StatId[], StatId, number, StatId[]]>([
    ["to the top", ["vpip", "pfr", "af", "wsd"], "af", 0, ["af", "vpip", "pfr", "wsd"]],
    ["to the end", ["vpip", "pfr", "af", "wsd"], "vpip", 3, ["pfr", "af", "wsd", "vpip"]],
    ["past the end", ["vpip", "pfr", "af"], "vpip", 9, ["pfr", "af", "vpip"]],
    ["before the start", ["vpip", "pfr", "af"], "af", -2, ["af", "vpip", "pfr"]],
    ["to its own place", ["vpip", "pfr", "af"], "pfr", 1, ["vpip", "pfr", "af"]],
    ["a stat not in the list", ["vpip", "pfr"], "af", 0, ["vpip", "pfr"]],
  ])("drags a stat %s", (_case, shown, id, to, order) => {
    expect(moveStatTo(shown, id, to)).toEqual(order);
  });

  // Rows 20 px high with their middles at 10, 30, 50 and 70; the second row is dragged.
  it.each([
    [0, 0],
    [12, 1],
    [45, 1],
    [51, 2],
    [75, 3],
    [500, 3],
  ])("drops a row dragged to y %i at place %i", (y, place) => {
    expect(dropIndex([10, 30, 50, 70], 1, y)).toBe(place);
  });

  it("stores only what differs from the defaults, and offers the sizes with hands and the picked one", () => {
    expect(storedChoice([...KEY_STATS], null)).toBeUndefined();
    expect(storedChoice(["vpip"], 6)).toEqual({ stats: ["vpip"], seats: 6 });
    expect(seatOptions([{ seats: 9, hands: 5 }, { seats: 6, hands: 0 }, { seats: 2, hands: 1 }], 4)).toEqual([
      { seats: 2, hands: 1 },
      { seats: 4, hands: 0 },
      { seats: 9, hands: 5 },
    ]);
  });
});
