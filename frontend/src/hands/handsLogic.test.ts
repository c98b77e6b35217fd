// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  askedPage,
  cardsValid,
  effectiveFilter,
  filterSeen,
  filterTaken,
  handFilter,
  handsPageArgs,
  stakesMatch,
} from "./handFilter";
import { handsChips, handsFilters, stakesOptions, withGame } from "./handFilterBar";
import { nextOrder, orderArrow, type HandOrder } from "./handOrders";
import { columnsShown } from "./handColumns";
import { finalHand, preflopSpot, streetCards, type HandSummary } from "./handSummary";
import type { OptionsFilter } from "../ui/filters";

const clock = { nowMs: 0, today: "2026-12-16" };
const noClients = { anyClientOpen: false, ggpokerOpen: false, partyPokerOpen: false };

describe("the cards field", () => {
  it.each([
    ["", true],
    ["A", true],
    ["ak", true],
    ["AKs", true],
    [" a k o ", true],
    ["QQ", true],
    ["QQs", false],
    ["AKx", false],
    ["1", false],
    ["AKQ", false],
  ])("reads %j as valid: %s", (text, valid) => expect(cardsValid(text)).toBe(valid));

  it("narrows the list only by cards that read", () => {
    expect(handsPageArgs(handFilter({ heroCards: "AKx" }), "newest", 0, 10, clock).filter.heroCards).toBe("");
    expect(handsPageArgs(handFilter({ heroCards: "a k" }), "newest", 0, 10, clock).filter.heroCards).toBe("ak");
  });
});

describe("the filter between the frame and the page", () => {
  it("shows a plain filter in the shared game kind, and one naming a tournament as it is", () => {
    expect(filterSeen(handFilter({ heroCards: "AKs" }), "tournament").game).toBe("tournament");
    expect(filterSeen(handFilter({ tournamentId: 7 }), "cash").game).toBe("all");
  });

  it("keeps a changed game as the game kind and the filter with game all", () => {
    expect(filterTaken(handFilter({ game: "cash", result: "won" }), "tournament")).toEqual({
      filter: handFilter({ result: "won" }),
      kind: "cash",
    });
    expect(filterTaken(handFilter({ game: "cash", player: "villain" }), "tournament").kind).toBe("tournament");
  });

  it("asks without resting sites, and gives way to the notice when every chosen site rests", () => {
    const inUse = ["pokerstars", "ggpoker"] as const;
    const gg = { ...noClients, anyClientOpen: true, ggpokerOpen: true };
    expect(effectiveFilter(handFilter(), gg, inUse)).toEqual({ filter: handFilter({ sites: ["pokerstars"] }), resting: null });
    expect(effectiveFilter(handFilter({ site: "ggpoker" }), gg, inUse)).toEqual({
      filter: handFilter({ sites: ["pokerstars"] }),
      resting: "ggpoker",
    });
    expect(effectiveFilter(handFilter({ player: "villain" }), noClients, inUse).filter.player).toBe("villain");
    expect(effectiveFilter(handFilter({ player: "villain" }), { ...noClients, anyClientOpen: true }, inUse).filter.player).toBeNull();
  });

  it("never asks past the last page of a shrinking list", () => {
    expect(askedPage(40, 10, null)).toBe(4);
    expect(askedPage(40, 10, 45)).toBe(4);
    expect(askedPage(40, 10, 12)).toBe(1);
    expect(askedPage(40, 10, 0)).toBe(0);
  });
});

describe("the filter bar's chips and filters", () => {
  const context = { sitesInUse: ["pokerstars"] as const, stakes: [], anyImported: false, today: clock.today };

  it("turns each option into the filter the query is asked with", () => {
    let changed = handFilter();
    const filters = handsFilters(handFilter(), { ...context, sitesInUse: ["pokerstars"] }, (filter) => (changed = filter));
    const byId = (id: string) => filters.find((filter) => filter.id === id) as OptionsFilter;
    byId("position").onChange("early");
    expect(changed.position).toBe("early");
    byId("site").onChange("pokerstars");
    expect(handsPageArgs(changed, "newest", 0, 10, clock).filter.site).toBe("pokerstars");
    byId("site").onChange("all");
    expect(changed.site).toBeNull();
    expect(filters.some((filter) => filter.id === "source")).toBe(false);
  });

  it("resets stakes and money when tournaments are chosen", () => {
    expect(withGame(handFilter({ stakes: "usd:10", money: "usd" }), "tournament")).toEqual(handFilter({ game: "tournament" }));
  });

  it("shows the parts other pages set as chips that remove them", () => {
    const seen = handFilter({ importId: 3, source: "imported", player: "villain", money: "eur", seats: "2" });
    const chips = handsChips(seen, null);
    expect(chips.map((chip) => chip.label)).toEqual(["Only the last import", "With villain", "Euros only", "Only Heads-up tables"]);
    expect({ ...seen, ...chips[0].remove }).toMatchObject({ importId: null, source: "all" });
  });

  it("finds stakes by NL and by amount", () => {
    const options = stakesOptions([
      { currency: "usd", smallBlind: 5, bigBlind: 10 },
      { currency: "usd", smallBlind: 1, bigBlind: 2 },
      { currency: "eur", smallBlind: 25, bigBlind: 50 },
    ]);
    const found = (typed: string) => options.filter((option) => stakesMatch(option, typed)).map((option) => option.value);
    expect(found("NL10")).toEqual(["usd:10"]);
    expect(found("10nl")).toEqual(["usd:10"]);
    expect(found("0,05")).toEqual(["usd:10"]);
    expect(found("$0.02")).toEqual(["usd:2"]);
  });
});

describe("the sort headers", () => {
  it("cycle through their group and start over", () => {
    let order: HandOrder = "newest";
    const seen: HandOrder[] = [];
    for (let click = 0; click < 5; click++) seen.push((order = nextOrder(order, "flop")));
    expect(seen).toEqual(["flopHighest", "flopLowest", "flopSuited", "flopConnected", "flopHighest"]);
    expect(nextOrder(nextOrder("newest", "result"), "result")).toBe("biggestLosses");
  });

  it("point down for the first, third and fourth order and up for the second", () => {
    expect(["flopHighest", "flopLowest", "flopSuited", "flopConnected"].map((order) => orderArrow(order as HandOrder, "flop"))).toEqual([
      "descending",
      "ascending",
      "descending",
      "descending",
    ]);
    expect(orderArrow("newest", "flop")).toBeUndefined();
  });
});

describe("the hands table", () => {
  it("shows the columns that fit, the seat first and the site last", () => {
    expect(columnsShown(["preflop", "flop"], null)).toEqual({ seat: true, site: true, optional: ["preflop", "flop"] });
    expect(columnsShown(["flop", "preflop"], 366 + 48 + 155)).toEqual({ seat: true, site: false, optional: ["preflop"] });
    expect(columnsShown(["preflop"], 400)).toEqual({ seat: false, site: false, optional: [] });
    expect(columnsShown([], 2000)).toEqual({ seat: true, site: true, optional: [] });
  });

  const hand = (moves: Partial<NonNullable<HandSummary["hero"]>>, board: string[]): HandSummary => ({
    id: 1,
    site: "pokerstars",
    playedAt: { local: "2020/04/16 10:00:00", zone: "ET" },
    table: "Aksnes II",
    format: "regular",
    maxSeats: 6,
    smallBlind: 1,
    bigBlind: 2,
    currency: "usd",
    players: 6,
    hero: { player: "hero", cards: ["Ah", "Ad"], position: "btn", net: 0, sawFlop: true, showdown: false, ...moves },
    source: "folder",
    importId: null,
    tournament: null,
    board,
  });

  it("names the final hand from the board seen and fades the cards after a fold", () => {
    const folded = hand({ postflop: { flop: [{ kind: "bet" }], turn: [{ kind: "fold" }], river: [] } }, ["Ac", "7d", "2s", "Ks", "7h"]);
    expect(finalHand(folded)).toEqual({ main: "Three of a kind", detail: "folded on the turn", muted: false });
    expect(streetCards(folded, "river")).toEqual([{ card: "7h", faded: true }]);
    expect(streetCards(folded, "turn")).toEqual([{ card: "Ks", faded: false }]);
    expect(finalHand(hand({ preflop: { raises: 1, callers: 0, moves: [{ kind: "fold" }] } }, [])).main).toBe("Folded preflop");
    expect(finalHand(hand({ showdown: true }, ["Ac", "7d", "7s", "Ks", "7h"])).detail).toBe("at showdown");
  });

  it("words the spot the hero faced", () => {
    const spot = (raises: number, callers: number) => preflopSpot(hand({ preflop: { raises, callers, moves: [] } }, []).hero);
    expect([spot(0, 0), spot(0, 2), spot(1, 0), spot(1, 1), spot(2, 0), spot(2, 3)]).toEqual([
      "Unopened pot",
      "Facing 2 limpers",
      "Facing a raise",
      "Facing a raise and 1 caller",
      "Facing a 3-bet",
      "Facing a 3-bet and 3 callers",
    ]);
  });
});
