// @vitest-environment node
import { describe, expect, it } from "vitest";
import { dropCard, emptyTable, playingSeats, pressPlace, putCard, type TableState } from "./oddsTable";
import { describeSpot, matchPracticeHands, nextHandName, spotFromTable, tableFromSpot, withSavedHand, type PracticeHand } from "./practiceHands";

const put = (table: TableState, ...cards: string[]) => cards.reduce(putCard, table);

const hand = (id: number, savedAt: string, name = ""): PracticeHand => ({
  id,
  name,
  savedAt,
  spot: {
    seats: [
      { seat: 0, cards: ["Kc", "Qc"], win: 0.3283, tie: 0, made: 5 },
      { seat: 2, cards: ["9s", "9d"], win: 0.6717, tie: 0, made: 3 },
    ],
    board: ["Jc", "9c", "2h"],
    exact: true,
    deals: 990,
  },
});

describe("the table", () => {
  it("moves the selection from seat to seat, then to the board", () => {
    let table = put(emptyTable(), "As", "Kh");
    expect(table.seats[0]).toEqual(["As", "Kh"]);
    expect(table.selected).toEqual({ kind: "seat", seat: 1, slot: 0 });
    table = put(table, "Qd", "Qc");
    expect(table.selected).toEqual({ kind: "board", slot: 0 });
    expect(put(table, "As")).toEqual(table); // a card on the table is not put again
    table = put(table, "2c", "3c", "4c", "5c", "6c");
    expect(table.selected).toBeNull();
    expect(playingSeats(table).map((seat) => seat.seat)).toEqual([0, 1]);
  });

  it("swaps two places' cards on a drop and sends a card back when dragged off", () => {
    const table = pressPlace(put(emptyTable(), "As", "Kh", "Qd", "Qc"), { kind: "board", slot: 0 });
    const swapped = dropCard(table, "As", { kind: "seat", seat: 0, slot: 0 }, { kind: "seat", seat: 1, slot: 1 });
    expect(swapped.seats[0]).toEqual(["Qc", "Kh"]);
    expect(swapped.seats[1]).toEqual(["Qd", "As"]);
    const off = dropCard(swapped, "Kh", { kind: "seat", seat: 0, slot: 1 }, null);
    expect(off.seats[0]).toEqual(["Qc", null]);
    expect(dropCard(off, "Qd", null, { kind: "board", slot: 2 })).toEqual(off); // already on the table
  });
});

describe("practice hand helpers", () => {
  it("proposes the first free hand number above the count", () => {
    expect(nextHandName([])).toBe("Hand 1");
    expect(nextHandName(["Hand 3", " Hand 4 ", "x"])).toBe("Hand 5");
  });

  it("tells a spot by its cards and finds hands by card, kind and name", () => {
    expect(describeSpot(hand(1, "").spot)).toBe("K♣ Q♣ vs 9♠ 9♦ on J♣ 9♣ 2♥");
    const list = [hand(1, "2026-01-01T00:00:00.000Z", "Set"), hand(2, "2026-01-02T00:00:00.000Z")];
    expect(matchPracticeHands(list, " KC ").length).toBe(2);
    expect(matchPracticeHands(list, "flush").length).toBe(2);
    expect(matchPracticeHands(list, "set").map((found) => found.id)).toEqual([1]);
    expect(matchPracticeHands(list, "vs").length).toBe(2);
  });

  it("keeps the page list newest first, one hand per id, at most 500", () => {
    const many = Array.from({ length: 500 }, (_, i) => hand(i + 1, `2026-01-01T00:00:${String(i % 60).padStart(2, "0")}.000Z`));
    const newest = hand(1000, "2027-01-01T00:00:00.000Z");
    const kept = withSavedHand(many, newest);
    expect(kept.length).toBe(500);
    expect(kept[0].id).toBe(1000);
    const restored = withSavedHand([hand(3, "2026-03-01T00:00:00.000Z"), hand(1, "2026-01-01T00:00:00.000Z")], hand(2, "2026-02-01T00:00:00.000Z"));
    expect(restored.map((found) => found.id)).toEqual([3, 2, 1]);
  });

  it("builds a spot only with two playing seats and a ready board, and puts one back on the table", () => {
    const playing = [
      { seat: 0, cards: ["Kc", "Qc"] },
      { seat: 8, cards: ["9s", "9d"] },
    ];
    const result = { win: [0.3, 0.7], tie: [0, 0], exact: true, deals: 990 };
    expect(spotFromTable(playing, ["Jc", "9c"], result)).toBeNull();
    expect(spotFromTable(playing.slice(0, 1), [], { ...result, win: [1] })).toBeNull();
    const spot = spotFromTable(playing, ["Jc", "9c", "2h"], result)!;
    expect(spot.seats.map((seat) => seat.made)).toEqual([0, 3]);
    expect(spotFromTable(playing, [], result)!.seats[0].made).toBeNull();
    const table = tableFromSpot({ ...spot, seats: [...spot.seats, { seat: 12, cards: ["2d", "3d"], win: 0, tie: 0 }] });
    expect(table.seats.filter((cards) => cards[0] !== null).length).toBe(2);
    expect(table.seats[8]).toEqual(["9s", "9d"]);
    expect(table.board).toEqual(["Jc", "9c", "2h", null, null]);
  });
});
