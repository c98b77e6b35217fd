import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import {
  handFileName,
  handHistoryFileName,
  handHistoryOf,
  ordinal,
  roman,
  sessionHandHistoriesFileName,
  writeHandHistory,
  type HandJson,
} from "./handHistory";

afterEach(removeFakeBridge);

const post = (player: string, kind: "postSmallBlind" | "postBigBlind" | "postAnte", amount: number) =>
  ({ street: "preflop", player, kind: { kind, amount }, allIn: false }) as const;
const act = (street: HandJson["actions"][number]["street"], player: string, kind: HandJson["actions"][number]["kind"], allIn = false) => ({
  street,
  player,
  kind,
  allIn,
});

function cashHand(parts: Partial<HandJson> = {}): HandJson {
  return {
    site: "pokerstars",
    id: 245001,
    table: "Kepler II",
    maxSeats: 6,
    buttonSeat: 1,
    format: "regular",
    smallBlind: 5,
    bigBlind: 10,
    currency: "eur",
    playedAt: { local: "2024-01-05T09:04:05", zone: "CET" },
    tournament: null,
    seats: [
      { number: 1, player: "anna", stack: 1000, sittingOut: false },
      { number: 2, player: "bert", stack: 1050, sittingOut: false },
      { number: 3, player: "carl", stack: 500, sittingOut: false },
      { number: 4, player: "dora", stack: 700, sittingOut: true },
    ],
    hero: { player: "anna", cards: ["Ah", "Kd"] },
    actions: [
      post("bert", "postSmallBlind", 5),
      post("carl", "postBigBlind", 10),
      act("preflop", "anna", { kind: "raise", by: 20, to: 30 }),
      act("preflop", "bert", { kind: "fold" }),
      act("preflop", "carl", { kind: "call", amount: 20 }),
      act("flop", "carl", { kind: "check" }),
      act("flop", "anna", { kind: "bet", amount: 45 }),
      act("flop", "carl", { kind: "fold" }),
    ],
    board: ["2c", "7d", "Js"],
    uncalled: [{ player: "anna", amount: 45 }],
    shown: [],
    collected: [{ player: "anna", amount: 62 }],
    bounties: [],
    finishes: [],
    totalPot: 65,
    rake: 3,
    ...parts,
  };
}

describe("the hand history writer", () => {
  it("writes a cash hand line by line", () => {
    expect(writeHandHistory(cashHand())).toBe(
      [
        "PokerStars Hand #245001:  Hold'em No Limit (€0.05/€0.10 EUR) - 2024/01/05 9:04:05 CET",
        "Table 'Kepler II' 6-max Seat #1 is the button",
        "Seat 1: anna (€10 in chips)",
        "Seat 2: bert (€10.50 in chips)",
        "Seat 3: carl (€5 in chips)",
        "Seat 4: dora (€7 in chips) is sitting out",
        "bert: posts small blind €0.05",
        "carl: posts big blind €0.10",
        "*** HOLE CARDS ***",
        "Dealt to anna [Ah Kd]",
        "anna: raises €0.20 to €0.30",
        "bert: folds",
        "carl: calls €0.20",
        "*** FLOP *** [2c 7d Js]",
        "carl: checks",
        "anna: bets €0.45",
        "carl: folds",
        "Uncalled bet (€0.45) returned to anna",
        "anna collected €0.62 from pot",
        "*** SUMMARY ***",
        "Total pot €0.65 | Rake €0.03",
        "Board [2c 7d Js]",
        "Seat 1: anna (button) collected (€0.62)",
        "Seat 2: bert (small blind) folded before Flop",
        "Seat 3: carl (big blind) folded on the Flop",
        "",
      ].join("\n"),
    );
  });

  it("marks fast-fold and play-money hands", () => {
    const zoom = writeHandHistory(cashHand({ format: "fastFold" })).split("\n");
    expect(zoom[0].startsWith("PokerStars Zoom Hand #245001:  Hold'em No Limit")).toBe(true);
    const play = writeHandHistory(cashHand({ currency: null, playedAt: { local: "2024-01-05T21:04", zone: "ET" } })).split("\n");
    expect(play[0]).toBe("PokerStars Hand #245001:  Hold'em No Limit (5/10) - 2024/01/05 21:04:00 ET");
    expect(play[1]).toBe("Table 'Kepler II' 6-max (Play Money) Seat #1 is the button");
  });

  it("writes a tournament hand in chips, its level in Roman numerals and its finishes", () => {
    const text = writeHandHistory(
      cashHand({
        tournament: { id: 3100, buyIn: "$1.40+$0.10", level: 9, buyInCents: 150, currency: "usd" },
        seats: [
          { number: 1, player: "anna", stack: 3000, sittingOut: false },
          { number: 2, player: "bert", stack: 1000, sittingOut: false },
        ],
        actions: [post("anna", "postAnte", 10), post("bert", "postAnte", 10), post("anna", "postSmallBlind", 50), post("bert", "postBigBlind", 100),
          act("preflop", "anna", { kind: "raise", by: 890, to: 990 }, false), act("preflop", "bert", { kind: "call", amount: 890 }, true)],
        board: ["2c", "7d", "Js", "4h", "9s"],
        uncalled: [],
        shown: [{ player: "anna", cards: ["Ah", "Kd"] }, { player: "bert", cards: ["Qc", "Qd"] }],
        collected: [{ player: "anna", amount: 2020 }],
        bounties: [{ player: "anna", amount: 50 }],
        finishes: [{ player: "bert", place: 22, prize: 125 }],
        totalPot: 2020,
        rake: 0,
      }),
    ).split("\n");
    expect(text[0]).toBe("PokerStars Hand #245001: Tournament #3100, $1.40+$0.10 Hold'em No Limit - Level IX (5/10) - 2024/01/05 9:04:05 CET");
    expect(text).toContain("anna: posts the ante 10");
    expect(text).toContain("bert: calls 890 and is all-in");
    const after = text.slice(text.indexOf("bert: calls 890 and is all-in") + 1, text.indexOf("*** SHOW DOWN ***"));
    expect(after).toEqual(["*** FLOP *** [2c 7d Js]", "*** TURN *** [2c 7d Js] [4h]", "*** RIVER *** [2c 7d Js 4h] [9s]"]);
    expect(text).toContain("anna wins the $0.50 bounty for eliminating bert");
    expect(text).toContain("bert finished the tournament in 22nd place and received $1.25.");
    expect(text).toContain("Seat 1: anna (button) showed [Ah Kd] and won (2020)");
    expect(text).toContain("Seat 2: bert (big blind) showed [Qc Qd] and lost");
  });

  it("puts the hole cards before the first fold, and after the posts of a hand of posts only", () => {
    const walk = writeHandHistory(cashHand({ actions: [post("bert", "postSmallBlind", 5), post("carl", "postBigBlind", 10), act("preflop", "anna", { kind: "fold" }), act("preflop", "bert", { kind: "fold" })], board: [] })).split("\n");
    expect(walk.indexOf("*** HOLE CARDS ***")).toBe(walk.indexOf("anna: folds") - 2);
    const posts = writeHandHistory(cashHand({ actions: [post("bert", "postSmallBlind", 5), post("carl", "postBigBlind", 10)], board: [] })).split("\n");
    expect(posts.indexOf("*** HOLE CARDS ***")).toBe(posts.indexOf("carl: posts big blind €0.10") + 1);
  });

  it.each([
    [9, "IX"],
    [14, "XIV"],
    [40, "XXXX"],
  ])("writes level %i as %s", (level, text) => expect(roman(level)).toBe(text));

  it.each([
    [1, "1st"],
    [2, "2nd"],
    [3, "3rd"],
    [11, "11th"],
    [12, "12th"],
    [13, "13th"],
    [22, "22nd"],
    [111, "111th"],
    [101, "101st"],
  ])("writes place %i as %s", (place, text) => expect(ordinal(place)).toBe(text));
});

describe("a hand's hand history", () => {
  it("refuses Winamax and GGPoker hands without asking the back end", async () => {
    const fake = installFakeBridge();
    await expect(handHistoryOf(cashHand({ site: "winamax" }))).rejects.toThrow("A winamax hand never leaves the app as a hand history");
    await expect(handHistoryOf(cashHand({ site: "ggpoker" }))).rejects.toThrow("A ggpoker hand never leaves the app as a hand history");
    expect(fake.calls).toEqual([]);
  });

  it("is the stored text unchanged, and the writer's only when none is stored", async () => {
    const fake = installFakeBridge();
    fake.answer("get_hand_history", () => "the stored text\r\n");
    expect(await handHistoryOf(cashHand())).toBe("the stored text\r\n");
    expect(fake.calls).toEqual([{ command: "get_hand_history", args: { id: 245001 } }]);
    fake.answer("get_hand_history", () => null);
    expect(await handHistoryOf(cashHand())).toBe(writeHandHistory(cashHand()));
  });

  it("is saved under the hand's id, and sessions under their count and the day", () => {
    expect(handHistoryFileName(245001)).toBe("tarsk-hud-hand-245001-hand-history.txt");
    expect(handFileName(245001, "mp4")).toBe("tarsk-hud-hand-245001.mp4");
    const day = new Date(2025, 2, 7, 21, 45);
    expect(sessionHandHistoriesFileName(1, day)).toBe("tarsk-hud-session-hand-histories-2025-03-07.txt");
    expect(sessionHandHistoriesFileName(3, day)).toBe("tarsk-hud-3-sessions-hand-histories-2025-03-07.txt");
  });
});
