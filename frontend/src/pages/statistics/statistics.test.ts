// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { STATS } from "../../hud/catalogue";
import { matchesSearch } from "./beginnerLists";
import { heroCounter, type HeroStatistics } from "./heroStatistics";
import { finishLesson, LESSONS, sampleBarWidth, skipLessons } from "./lessons";
import { aboutPair, confidenceOf, counterValue, exampleValues, plainSentence, whereItFalls, wilsonInterval, zoomedSpan } from "./statReading";
import { moneyInForce, periodInForce, readStatisticsValue } from "./statisticsValue";

describe("the saved Statistics value", () => {
  it("reads a fresh or broken record as the defaults, and cleans the finished lessons and colours", () => {
    expect(readStatisticsValue(null)).toEqual({
      game: "cash",
      seats: "most",
      lessonsDone: false,
      lessonsFinished: [],
      mode: "beginner",
      period: "all",
      money: null,
      site: null,
      colors: { cold: null, hot: null },
    });
    const value = readStatisticsValue({ seats: 11, lessonsDone: "true", lessonsFinished: [7, 2, 2, 9, 1.5], mode: "pro", period: { from: "2025-03-02", to: "2025-03-01" }, colors: { cold: "#AABBCC", hot: "red" } });
    expect(value).toMatchObject({ seats: "most", lessonsDone: false, lessonsFinished: [2, 7], mode: "beginner", period: "all", colors: { cold: "#aabbcc", hot: null } });
    expect(readStatisticsValue({ seats: 6 }).seats).toBe(6);
    expect(readStatisticsValue({ seats: "all" }).seats).toBe("all");
  });

  it("uses the stored period only after the lessons and outside the Beginner view", () => {
    const value = readStatisticsValue({ period: "7d", lessonsDone: true, mode: "expert" });
    expect(periodInForce(value)).toBe("7d");
    expect(periodInForce({ ...value, mode: "beginner" })).toBe("all");
    expect(periodInForce({ ...value, lessonsDone: false })).toBe("all");
  });

  it("asks for the money that exists, and none for tournaments", () => {
    const value = readStatisticsValue({ money: "usd" });
    expect(moneyInForce(value, null, null)).toBe("usd");
    expect(moneyInForce(value, null, ["eur", "play"])).toBe("eur");
    expect(moneyInForce({ ...value, money: null }, "gbp", ["eur"])).toBe("eur");
    expect(moneyInForce({ ...value, money: null }, null, ["eur"])).toBeNull();
    expect(moneyInForce({ ...value, game: "tournament" }, "eur", ["eur"])).toBeNull();
  });
});

describe("reading a statistic", () => {
  it.each([
    [37, { n: 4, of: 10 }],
    [9.5, { n: 1, of: 10 }],
    [9, { n: 9, of: 100 }],
    [0.3, { n: 1, of: 100 }],
    [0, { n: 0, of: 10 }],
  ])("says %s %% as about n of every of", (value, pair) => {
    expect(aboutPair(value)).toEqual(pair);
  });

  it("judges confidence by the Wilson interval for percentages and by chances for ratios", () => {
    const [low, high] = wilsonInterval(5, 20);
    expect(low).toBeCloseTo(11.2, 0);
    expect(high).toBeCloseTo(46.9, 0);
    expect(confidenceOf({ count: 5, total: 20 }, "percent")).toBe("low");
    expect(confidenceOf({ count: 30, total: 100 }, "percent")).toBe("medium");
    expect(confidenceOf({ count: 300, total: 1000 }, "percent")).toBe("high");
    expect(confidenceOf({ count: 0, total: 0 }, "percent")).toBe("none");
    expect(confidenceOf({ count: 10, total: 9 }, "ratio")).toBe("low");
    expect(confidenceOf({ count: 40, total: 20 }, "ratio")).toBe("high");
  });

  it("reads an AF with bets and no calls as ∞, with its own sentence", () => {
    const value = counterValue({ count: 5, total: 0 }, "ratio");
    expect(value).toBe(Number.POSITIVE_INFINITY);
    expect(plainSentence("af", value, "ratio")).toBe("You bet or raised and never called, so the ratio has no upper end: ∞.");
    expect(whereItFalls(value, "ratio", [2, 3.5])).toBe("above");
    expect(counterValue({ count: 0, total: 0 }, "percent")).toBeNull();
  });

  it("uses VPIP's sentence for a per-seat VPIP, and none for the c-bet splits", () => {
    expect(plainSentence("vpipBtn", 37, "percent")).toBe("In about 4 of every 10 hands dealt to you, you put money in the pot by choice before the flop.");
    expect(plainSentence("cbetIp", 50, "percent")).toBeNull();
  });

  it("compares the rounded value with the range", () => {
    expect(whereItFalls(19.6, "percent", [20, 28])).toBe("inside");
    expect(whereItFalls(19.4, "percent", [20, 28])).toBe("below");
    expect(whereItFalls(28.4, "percent", [20, 28])).toBe("inside");
    expect(whereItFalls(null, "percent", [20, 28])).toBe("none");
  });

  it("makes the examples and the zoomed span around the usual range", () => {
    expect(exampleValues([20, 28], "percent")).toEqual({ below: 14, inside: 24, above: 34 });
    expect(exampleValues([2, 3.5], "ratio")).toEqual({ below: 0.8, inside: 2.8, above: 4.7 });
    expect(exampleValues([80, 95], "percent").above).toBe(100);
    expect(zoomedSpan([20, 28], 24, "percent")).toEqual([8, 40]);
    expect(zoomedSpan([20, 28], 60, "percent")).toEqual([8, 64]);
    expect(zoomedSpan([2, 3.5], 3, "ratio")).toEqual([0, 5.8]);
  });

  it("reads per-seat VPIP from its position's counters", () => {
    const answer = { overall: { hands: 10, vpip: { count: 3, total: 10 } }, btn: { hands: 2, vpip: { count: 2, total: 2 } } } as unknown as HeroStatistics;
    expect(heroCounter(answer, "vpipBtn")).toEqual({ count: 2, total: 2 });
    expect(heroCounter(answer, "vpip")).toEqual({ count: 3, total: 10 });
  });

  it("searches label, name and description without case", () => {
    expect(matchesSearch(STATS.vpip, "vpip")).toBe(true);
    expect(matchesSearch(STATS.wtsd, "SHOWDOWN")).toBe(true);
    expect(matchesSearch(STATS.vpip, "showdown")).toBe(false);
    expect(matchesSearch(STATS.af, "")).toBe(true);
  });
});

describe("the lessons", () => {
  const fresh = readStatisticsValue({ mode: "intermediate" });

  it("marks a lesson finished once and opens the next; the last one ends the lessons and keeps the mode", () => {
    const first = finishLesson(fresh, 0);
    expect(first.value.lessonsFinished).toEqual([0]);
    expect(first.next).toBe(1);
    expect(finishLesson(first.value, 0).value.lessonsFinished).toEqual([0]);
    const last = finishLesson({ ...fresh, lessonsFinished: [3] }, LESSONS.length - 1);
    expect(last.value).toMatchObject({ lessonsDone: true, mode: "intermediate", lessonsFinished: [3, 7] });
  });

  it("skipping ends the lessons in the Table view", () => {
    expect(skipLessons(fresh)).toMatchObject({ lessonsDone: true, mode: "expert" });
  });

  it("shows eight lessons, and sample bars between 1 % and 100 % of the hands", () => {
    expect(LESSONS).toHaveLength(8);
    expect(LESSONS.map((lesson) => lesson.illustration.kind)).toEqual(["sample", "stat", "stat", "stat", "stat", "stat", "stat", "positions"]);
    expect([sampleBarWidth(0, 100), sampleBarWidth(50, 100), sampleBarWidth(500, 100), sampleBarWidth(3, 0)]).toEqual([1, 50, 100, 1]);
  });
});
