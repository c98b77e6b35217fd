// @vitest-environment node
import { describe, expect, it } from "vitest";
import { bandsForTableSize } from "../../hud/catalogue";
import { avatarOf, LIST_STATS, statLook, statText, type PlayerRow } from "./playersLogic";
import { rowLook } from "./rowLooks";
import { counters } from "../../test/answers";

const player: PlayerRow = {
  site: "pokerstars",
  name: "fish77",
  counters: counters(12_345, { vpip: { count: 300, total: 600 }, pfr: { count: 20, total: 600 }, af: { count: 5, total: 2 }, threeBet: { count: 0, total: 0 } }),
  lastSeen: null,
};

describe("the look of a players row", () => {
  it("shows what the catalogue writes and rates, with the avatar of the name", () => {
    const bands = bandsForTableSize(null, 6);
    const look = rowLook(player, bands);
    expect(look.stats.map((stat) => stat.id)).toEqual([...LIST_STATS]);
    for (const stat of look.stats) {
      expect(stat.text).toBe(statText(player.counters, stat.id));
      const { tone, faded } = statLook(player.counters, stat.id, null, null, bands[stat.id]);
      expect({ tone: stat.tone, faded: stat.faded }).toEqual({ tone, faded });
    }
    expect(look.avatar).toEqual(avatarOf("fish77"));
    expect(look.seen).toBe("–");
    expect(look.hands.replace(/\D/g, "")).toBe("12345");
  });

  it("is kept for the same row and bands, and worked out again for other bands", () => {
    const six = bandsForTableSize(null, 6);
    const first = rowLook(player, six);
    expect(rowLook(player, six)).toBe(first);
    const headsUp = bandsForTableSize(null, 2);
    const again = rowLook(player, headsUp);
    expect(again).not.toBe(first);
    const vpip = again.stats.find((stat) => stat.id === "vpip")!;
    expect(vpip.tone).toBe(statLook(player.counters, "vpip", null, null, headsUp.vpip).tone);
  });
});
