// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  clampedPage,
  DEFAULT_SESSION_FILTER,
  nextSessionOrder,
  saveState,
  sessionBbPer100,
  sessionPlace,
  sessionsPageArgs,
  tick,
  tournamentTitle,
  type SessionRow,
} from "./sessionLogic";

const row = (changes: Partial<SessionRow>): SessionRow => ({
  id: 1,
  site: "pokerstars",
  format: "cash",
  currency: "usd",
  tournament: null,
  startedMs: 0,
  endedMs: 3_600_000,
  durationMinutes: 60,
  hands: 250,
  tables: ["Aksnes II"],
  stakes: [{ smallBlind: 1, bigBlind: 2 }],
  maxSeats: [6],
  net: 0,
  netCurrency: "usd",
  netBb: 12.5,
  ...changes,
});

describe("a session's place and figures", () => {
  it("names tournaments from their summaries", () => {
    expect(tournamentTitle(123, null)).toBe("Tournament #123");
    expect(tournamentTitle(5, { name: null, game: "Hold'em No Limit", players: 180 })).toBe("Hold'em No Limit, 180 players");
    expect(tournamentTitle(5, { name: null, game: "Hold'em No Limit", players: null })).toBe("Hold'em No Limit");
    expect(tournamentTitle(5, { name: "Sunday Million", game: "Hold'em No Limit", players: 9 })).toBe("Sunday Million");
  });

  it("groups a cash session's tables under the first one and writes its stakes", () => {
    expect(sessionPlace(row({ tables: ["Aksnes II", "Caph", "Kepler II"] }))).toEqual({ place: "Aksnes II +2", detail: "$0.01/$0.02" });
    const tournament = row({ format: "tournament", tournament: { id: 9, buyIn: "$1+$0.10", buyInCents: 110, currency: "usd", level: 1, title: null } });
    expect(sessionPlace(tournament)).toEqual({ place: "Tournament #9", detail: "$1+$0.10" });
    expect(sessionBbPer100(tournament)).toBe("–");
  });

  it("writes bb/100 signed with one decimal", () => {
    expect(sessionBbPer100(row({}))).toBe("+5.0");
    expect(sessionBbPer100(row({ netBb: 0 }))).toBe("0.0");
    expect(sessionBbPer100(row({ hands: 0 }))).toBe("–");
  });

  it("shows no win rate under the least sample: a one-hand session is a dash, not +7,640", () => {
    expect(sessionBbPer100(row({ hands: 1, netBb: 76.4 }))).toBe("–");
    expect(sessionBbPer100(row({ hands: 19, netBb: 10 }))).toBe("–");
    expect(sessionBbPer100(row({ hands: 20, netBb: 10 }))).toBe("+50.0");
  });
});

describe("the sessions list", () => {
  it("asks in the game kind and never past the last page", () => {
    const args = sessionsPageArgs(DEFAULT_SESSION_FILTER, "cash", { sort: "when", descending: true }, clampedPage(2, 45), { nowMs: 0, today: "x" });
    expect(args).toMatchObject({ filter: { game: "cash" }, page: 2, size: 20 });
    expect(clampedPage(2, 12)).toBe(0);
    expect(clampedPage(3, null)).toBe(3);
  });

  it("flips the current sort and starts another descending", () => {
    expect(nextSessionOrder({ sort: "when", descending: true }, "when")).toEqual({ sort: "when", descending: false });
    expect(nextSessionOrder({ sort: "when", descending: false }, "hands")).toEqual({ sort: "hands", descending: true });
  });

  it("saves the ticked sessions but Winamax's, and offers nothing with a GGPoker one", () => {
    let selection = tick(new Map(), [{ id: 1, site: "pokerstars" }, { id: 2, site: "winamax" }], true);
    selection = tick(selection, [{ id: 3, site: "pokerstars" }], true);
    expect(saveState(selection, [])).toMatchObject({ counted: 3, saved: [1, 3], disabled: false, hidden: false, anyWinamax: true });
    expect(saveState(tick(new Map(), [{ id: 2, site: "winamax" }], true), [])).toMatchObject({ disabled: true });
    expect(saveState(tick(selection, [{ id: 4, site: "ggpoker" }], true), []).hidden).toBe(true);
    expect(saveState(tick(selection, [{ id: 4, site: "ggpoker" }], true), ["ggpoker"])).toMatchObject({ hidden: false, counted: 3 });
    expect(tick(selection, [{ id: 1, site: "pokerstars" }], false).has(1)).toBe(false);
  });
});
