// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  bandLegend,
  bandsForTableSize,
  CATALOGUE,
  SAMPLE_PLAYER,
  sampleCounters,
  shownCountText,
  shownStats,
  statBands,
  statConfidence,
  statName,
  statNumber,
  statPercentText,
  statShown,
  statText,
  statTone,
  STAT_IDS,
  STATS,
  tableClassOf,
  userBands,
  validBands,
  wilsonInterval,
  type Counter,
} from "./catalogue";

const pair = (count: number, total: number): Counter => ({ count, total });

describe("the catalogue", () => {
  it("holds the 43 counters of the back end, in order, each with short label and sane bands", () => {
    expect(CATALOGUE.map((entry) => entry.id)).toEqual([...STAT_IDS]);
    expect(new Set(STAT_IDS).size).toBe(43);
    for (const entry of CATALOGUE) {
      expect(entry.label.length, entry.id).toBeLessThanOrEqual(7);
      expect(validBands(entry, entry.bands), entry.id).toBe(true);
    }
    expect(STATS.pfrBb).toMatchObject({ label: "P-BB", category: "position", bands: [6, 12] });
    expect(statName(STATS.vpipBtn)).toBe("VPIP in BTN");
  });
});

describe("reading a value", () => {
  it.each([
    ["af", pair(3, 0), Infinity, "∞", "hot"],
    ["af", pair(0, 0), null, "–", "neutral"],
    ["vpip", pair(0, 0), null, "–", "neutral"],
    ["af", pair(5, 2), 2.5, "2.5", "neutral"],
    ["vpip", pair(20, 100), 20, "20", "neutral"], // exactly at the low band: the middle
    ["vpip", pair(28, 100), 28, "28", "hot"], // exactly at the high band: the top
    ["vpip", pair(19, 100), 19, "19", "cold"],
    ["wsd", pair(55, 100), 55, "55", "cold"], // higher reads as cold
    ["wsd", pair(47, 100), 47, "47", "hot"],
    ["foldToThreeBet", pair(2, 3), 66.666, "67", "cold"],
  ] as const)("%s %o is %s, shown %s, %s", (id, counter, value, text, tone) => {
    const stat = STATS[id];
    if (value === null || value === Infinity) expect(statNumber(stat, counter)).toBe(value);
    else expect(statNumber(stat, counter)).toBeCloseTo(value, 2);
    expect(statText(stat, counter)).toBe(text);
    expect(statTone(stat, counter, statBands(id, null, 6))).toBe(tone);
  });

  it("shows counts, both or percent as the look asks, ratios always as ratios", () => {
    expect(statShown(STATS.vpip, pair(12, 40), "count")).toBe("12/40");
    expect(statShown(STATS.vpip, pair(12, 40), "both")).toBe("30 12/40");
    expect(statShown(STATS.vpip, pair(12, 40), "percent")).toBe("30");
    expect(statShown(STATS.af, pair(12, 40), "both")).toBe("0.3");
    expect(statShown(STATS.vpip, pair(0, 0), "count")).toBe("–");
    expect(statPercentText(STATS.vpip, pair(23, 100))).toBe("23%");
  });

  it("writes the legend of the bands with their tones", () => {
    expect(bandLegend(STATS.foldToCbet, [45, 60])).toEqual([
      { text: "< 45", tone: "hot" },
      { text: "45–60", tone: "neutral" },
      { text: "60+", tone: "cold" },
    ]);
  });
});

describe("bands by table size", () => {
  it.each([
    [2, "vpip", [43, 63]],
    [9, "af", [1.7, 3.5]],
    [11, "vpip", [13, 19]], // beyond 10 uses the 10-seat row
    [null, "wsd", [48, 54]], // unknown uses the 6-seat row
    [1, "steal", [70, 90]],
    [4, "fourBet", [6, 12]], // no row of its own: the catalogue's bands
  ] as const)("at %s seats %s is %o", (seats, id, bands) => {
    expect(statBands(id, null, seats)).toEqual(bands);
  });

  it("lets the user's valid thresholds of that size win and ignores invalid ones", () => {
    const thresholds = {
      statBandsBySize: {
        "9": { vpip: [10, 30], pfr: [10, 10], threeBet: [-1, 5], wtsd: [5, 120], af: [2, 25], fourBet: [3, 8] },
      },
    } as never;
    const bands = bandsForTableSize(thresholds, 9);
    expect(bands.vpip).toEqual([10, 30]);
    expect(bands.pfr).toEqual([11, 16]);
    expect(bands.threeBet).toEqual([4, 7]);
    expect(bands.wtsd).toEqual([22, 27]);
    expect(bands.af).toEqual([1.7, 3.5]);
    expect(bands.fourBet).toEqual([3, 8]);
    expect(userBands("vpip", thresholds, 9)).toEqual([10, 30]);
    expect(userBands("vpip", thresholds, 6)).toBeNull();
    expect(statTone(STATS.vpip, pair(29, 100), bands.vpip)).toBe("neutral");
  });

  it.each([
    [2, "headsUp"],
    [3, "short"],
    [4, "short"],
    [5, "sixMax"],
    [6, "sixMax"],
    [7, "fullRing"],
    [10, "fullRing"],
  ] as const)("puts %s seats in the class %s", (seats, tableClass) => {
    expect(tableClassOf(seats)).toBe(tableClass);
  });
});

describe("the shown statistics", () => {
  it("keep panel order, then custom slots not already shown", () => {
    expect(shownStats(["af", "vpip"], ["vpipBtn", null, "vpip"])).toEqual(["vpip", "af", "vpipBtn"]);
    expect(shownCountText(["af", "vpip"], ["vpipBtn", null, "vpip"])).toBe("2 of 17 shown + 1 custom");
    expect(shownCountText(["af"], [null, null, null])).toBe("1 of 17 shown");
  });
});

describe("the confidence of a sample", () => {
  it.each([
    ["vpip", pair(0, 0), "none"],
    ["vpip", pair(5, 10), "low"],
    ["vpip", pair(30, 100), "medium"],
    ["vpip", pair(300, 1000), "high"],
    ["af", pair(0, 0), "none"],
    ["af", pair(12, 7), "low"],
    ["af", pair(30, 20), "medium"],
    ["af", pair(40, 20), "high"],
  ] as const)("of %s %o is %s", (id, counter, confidence) => {
    expect(statConfidence(STATS[id], counter)).toBe(confidence);
  });

  it("takes the Wilson interval, kept within 0..100", () => {
    const [low, high] = wilsonInterval(5, 10)!;
    expect(low).toBeCloseTo(23.66, 1);
    expect(high).toBeCloseTo(76.34, 1);
    expect(wilsonInterval(0, 4)![0]).toBe(0);
    expect(wilsonInterval(4, 4)![1]).toBe(100);
    expect(wilsonInterval(0, 0)).toBeNull();
  });
});

describe("the sample player", () => {
  it("gets counters near its targets", () => {
    const counters = sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets);
    expect(counters.vpip).toEqual({ count: 162, total: 312 });
    expect(counters.af).toEqual({ count: 33, total: 47 });
    expect(counters.pfrBb).toEqual({ count: 1, total: 47 });
    expect(Object.keys(counters)).toHaveLength(44);
  });
});
