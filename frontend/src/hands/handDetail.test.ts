// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { defaultLook, DARK_TONES, LIGHT_TONES } from "../hud/look";
import {
  convertCents,
  convertedInto,
  countersArgs,
  detailStats,
  hudTones,
  loadHandDetail,
  seatRows,
  shownHand,
  type DetailCalls,
  type HandDetail,
} from "./handDetail";
import { handText, type ParsedHand } from "./handText";

function cashHand(overrides: Partial<ParsedHand> = {}): ParsedHand {
  return {
    site: "pokerstars",
    id: 7,
    smallBlind: 5,
    bigBlind: 10,
    currency: "usd",
    playedAt: { local: "2026-03-01 20:00:00", zone: "ET" },
    table: "Alpha",
    maxSeats: 6,
    buttonSeat: 3,
    seats: [
      { number: 3, player: "Carol", stack: 1000, sittingOut: false },
      { number: 1, player: "Hero", stack: 999, sittingOut: false },
      { number: 2, player: "Bob", stack: 1, sittingOut: true },
    ],
    hero: { player: "Hero", cards: ["Ah", "Kd"] },
    actions: [
      { street: "preflop", player: "Carol", kind: { kind: "postSmallBlind", amount: 5 }, allIn: false },
      { street: "preflop", player: "Hero", kind: { kind: "raise", by: 21, to: 31 }, allIn: false },
      { street: "preflop", player: "Carol", kind: { kind: "fold" }, allIn: false },
    ],
    board: [],
    shown: [],
    uncalled: [{ player: "Hero", amount: 21 }],
    collected: [{ player: "Hero", amount: 19 }],
    totalPot: 20,
    rake: 1,
    tournament: null,
    format: "regular",
    finishes: [],
    bounties: [],
    ...overrides,
  };
}

const tournamentHand = (hero: ParsedHand["hero"]) =>
  cashHand({ currency: null, tournament: { id: 3300123, buyIn: "$10", level: 4, buyInCents: 1000, currency: "usd" }, hero, smallBlind: 50, bigBlind: 100 });

describe("the hand's money in the shown currency", () => {
  it.each([
    [100, 0.9, 90],
    [5, 0.9, 5], // 4.5 rounds away from zero
    [2, 1.25, 3],
    [6, 1.25, 8],
    [-6, 1.25, -8],
    [0, 3, 0],
  ])("%i cents at %f are %i cents", (cents, rate, expected) => expect(convertCents(cents, rate)).toBe(expected));

  it("turns every amount of a real-money hand and names the shown currency", () => {
    const shown = shownHand(cashHand({ cashDrop: 10, bounties: [{ player: "Hero", amount: 200 }] }), { currency: "eur", rate: 1.25 });
    expect(shown.currency).toBe("eur");
    expect([shown.smallBlind, shown.bigBlind, shown.totalPot, shown.rake, shown.cashDrop]).toEqual([6, 13, 25, 1, 13]);
    expect(shown.seats.map((seat) => seat.stack)).toEqual([1250, 1249, 1]);
    expect(shown.actions.map((action) => action.kind)).toEqual([
      { kind: "postSmallBlind", amount: 6 },
      { kind: "raise", by: 26, to: 39 },
      { kind: "fold" },
    ]);
    expect(shown.uncalled).toEqual([{ player: "Hero", amount: 26 }]);
    expect(shown.collected).toEqual([{ player: "Hero", amount: 24 }]);
    expect(shown.bounties).toEqual([{ player: "Hero", amount: 250 }]);
    const text = handText(shown);
    expect(text).toContain("€0.06/€0.13");
    expect(text).toContain("Hero: Raise €0.39");
    expect(text).not.toContain("$");
  });

  it("leaves a hand as played without a rate, in play money and in tournaments", () => {
    const usd = cashHand();
    expect(shownHand(usd, null)).toBe(usd);
    const play = cashHand({ currency: null });
    expect(shownHand(play, { currency: "eur", rate: 2 })).toBe(play);
    const chips = tournamentHand({ player: "Hero", cards: [] });
    expect(shownHand(chips, { currency: "eur", rate: 2 })).toBe(chips);
  });

  it("mentions the currency only when the amounts were turned into another", () => {
    const shown = (rate: { currency: "eur" | "usd"; rate: number } | null, hand = cashHand()) => ({ hand: shownHand(hand, rate), playedIn: hand.currency, rate });
    expect(convertedInto(shown({ currency: "eur", rate: 0.9 }))).toBe("eur");
    expect(convertedInto(shown({ currency: "usd", rate: 1 }))).toBeNull();
    expect(convertedInto(shown(null))).toBeNull();
    expect(convertedInto(shown({ currency: "eur", rate: 0.9 }, cashHand({ currency: null })))).toBeNull();
  });
});

describe("the players' counters asked for a hand", () => {
  it("asks a cash hand's seated players once each, with its format and site", () => {
    const hand = cashHand({ site: "winamax", seats: [...cashHand().seats, { number: 5, player: "Bob", stack: 3, sittingOut: false }] });
    expect(countersArgs(hand, "pokerstars")).toEqual({ players: ["Carol", "Hero", "Bob"], format: "cash", site: "winamax" });
  });

  it("asks a tournament hand with the user in it for the user's counters in that tournament", () => {
    expect(countersArgs(tournamentHand({ player: "Hero", cards: ["2c", "2d"] }), "pokerstars")).toEqual({
      players: ["Carol", "Hero", "Bob"],
      format: "tournament",
      site: "pokerstars",
      tournament: { site: "pokerstars", id: 3300123, player: "Hero" },
    });
    expect(countersArgs(tournamentHand(null), "pokerstars")).not.toHaveProperty("tournament");
  });

  it("takes the list's site when the hand names none it knows", () => {
    // A site the application does not know, as a hand from a newer version could name.
    expect(countersArgs(cashHand({ site: "elsewhere" as ParsedHand["site"] }), "ggpoker").site).toBe("ggpoker");
  });

  it("lists the seats in seat order, marks the user's and leaves players without hands empty", () => {
    const rows = seatRows(cashHand(), { Hero: { hands: 40 }, Carol: { hands: 2 } });
    expect(rows.map((row) => [row.seat, row.player, row.you, row.counters?.hands ?? null])).toEqual([
      [1, "Hero", true, 40],
      [2, "Bob", false, null],
      [3, "Carol", false, 2],
    ]);
  });
});

describe("loading the pane's hand", () => {
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

  function calls(overrides: Partial<DetailCalls> = {}) {
    const report = vi.fn();
    const all: DetailCalls = {
      getHand: vi.fn(() => Promise.resolve(cashHand())),
      shownRate: vi.fn(() => Promise.resolve({ currency: "eur" as const, rate: 0.5 })),
      playersCounters: vi.fn(() => Promise.resolve({ Hero: { hands: 12 } })),
      report,
      ...overrides,
    };
    return all;
  }

  async function load(all: DetailCalls) {
    const seen: HandDetail[] = [];
    loadHandDetail(7, "pokerstars", all, (detail) => seen.push(detail));
    await settle();
    return seen;
  }

  it("shows the hand at the shown rate, then its players' counters", async () => {
    const all = calls();
    const seen = await load(all);
    expect(all.getHand).toHaveBeenCalledWith({ id: 7, site: "pokerstars" });
    expect(all.shownRate).toHaveBeenCalledWith({ id: 7, site: "pokerstars" });
    expect(all.playersCounters).toHaveBeenCalledWith({ players: ["Carol", "Hero", "Bob"], format: "cash", site: "pokerstars" });
    expect(seen.map((detail) => (detail.status === "shown" ? [detail.hand.currency, detail.hand.bigBlind, detail.playedIn, detail.players] : detail.status))).toEqual([
      ["eur", 5, "usd", "reading"],
      ["eur", 5, "usd", { Hero: { hands: 12 } }],
    ]);
    expect(all.report).not.toHaveBeenCalled();
  });

  it("shows the hand as played when the rate cannot be read", async () => {
    const all = calls({ shownRate: () => Promise.reject("the database is not open") });
    const seen = await load(all);
    expect(all.report).toHaveBeenCalledWith("Could not read the exchange rate", "the database is not open");
    const last = seen.at(-1);
    expect(last?.status === "shown" && [last.hand.currency, last.hand.bigBlind, last.rate]).toEqual(["usd", 10, null]);
  });

  it("shows the failure state when the hand cannot be read, and asks nothing more", async () => {
    const all = calls({ getHand: () => Promise.reject("disk I/O error") });
    expect(await load(all)).toEqual([{ id: 7, status: "failed" }]);
    expect(all.report).toHaveBeenCalledWith("Could not load the hand", "disk I/O error");
    expect(all.playersCounters).not.toHaveBeenCalled();
    expect(await load(calls({ getHand: () => Promise.resolve(null) }))).toEqual([{ id: 7, status: "failed" }]);
  });

  it("shows the hand without player stats when the counters cannot be read", async () => {
    const all = calls({ playersCounters: () => Promise.reject("database is locked") });
    const seen = await load(all);
    expect(all.report).toHaveBeenCalledWith("Could not load the player stats", "database is locked");
    expect(seen.map((detail) => detail.status === "shown" && detail.players)).toEqual(["reading", "failed"]);
  });

  it("tells nothing once dropped", async () => {
    const seen: HandDetail[] = [];
    const drop = loadHandDetail(7, "pokerstars", calls(), (detail) => seen.push(detail));
    drop();
    await settle();
    expect(seen).toEqual([]);
  });
});

describe("the HUD settings in the pane", () => {
  it("shows the statistics the HUD shows at that table size, at most eight", () => {
    const look = { ...defaultLook(), visibleStats: ["vpip" as const, "pfr" as const], statsByTable: { headsUp: { visibleStats: ["af" as const], customStats: [null, null, null] } } };
    expect(detailStats(look, 6)).toEqual(["vpip", "pfr"]);
    expect(detailStats(look, 2)).toEqual(["af"]);
    expect(detailStats({ ...look, visibleStats: [] }, 6)).toEqual(["vpip", "pfr", "threeBet", "af", "cbet", "wtsd"]);
    const many = { ...defaultLook(), customStats: ["wsd" as const, "squeeze" as const, "limp" as const], visibleStats: ["vpip" as const, "pfr" as const, "threeBet" as const, "af" as const, "cbet" as const, "wtsd" as const, "steal" as const] };
    expect(detailStats(many, 6)).toHaveLength(8);
  });

  it("keeps the HUD's tone colours only where they read on the theme's cards", () => {
    expect(hudTones({ coldColor: DARK_TONES.cold, hotColor: DARK_TONES.hot }, "dark")).toEqual({ cold: DARK_TONES.cold, hot: DARK_TONES.hot });
    expect(hudTones({ coldColor: DARK_TONES.cold, hotColor: DARK_TONES.hot }, "light")).toEqual({ cold: null, hot: null });
    expect(hudTones({ coldColor: LIGHT_TONES.cold, hotColor: LIGHT_TONES.hot }, "light")).toEqual({ cold: LIGHT_TONES.cold, hot: LIGHT_TONES.hot });
    expect(hudTones({ coldColor: "#00ff00", hotColor: LIGHT_TONES.hot }, "dark")).toEqual({ cold: "#00ff00", hot: null });
  });
});
