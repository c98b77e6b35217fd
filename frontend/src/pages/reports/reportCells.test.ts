// @vitest-environment node
import { describe, expect, it } from "vitest";
import { CellCache, reportCells, type CellChoices } from "./reportCells";
import { displayRow, type ReportGroup } from "./reportRows";
import { isNarrow } from "./useNarrow";

const group = (key: string, extra: Partial<ReportGroup> = {}): ReportGroup => ({
  key,
  hands: 200,
  net: 1234,
  netBb: 12.34,
  evBb: -3,
  sawFlop: 50,
  showdowns: 20,
  wonAtShowdown: 11,
  ...extra,
});

const cash: CellChoices = { cash: true, currency: "eur", evReady: true, narrow: false };
const texts = (key: string, extra: Partial<ReportGroup>, choices: CellChoices) => reportCells(displayRow("holding", group(key, extra)), choices).map((cell) => cell.text);

describe("report cells", () => {
  it("writes each column shown, in order", () => {
    expect(texts("AKs", {}, cash)).toEqual(["200", "+€12.34", "+12.3", "+6.2", "-1.5", "25%", "10%", "55%"]);
    // Tournaments have no Result column; narrow tables no Flop column; EV waits for the all-ins.
    expect(texts("AKs", {}, { cash: false, currency: null, evReady: false, narrow: true })).toEqual(["200", "+12.3", "+6.2", "…", "10%", "55%"]);
    // Chips are signed whole numbers.
    expect(texts("AKs", { net: 500 }, { ...cash, currency: null })[1]).toBe("+500");
  });

  it("shows a row without hands or showdowns with dashes and zeros", () => {
    const none = { hands: 0, net: 0, netBb: 0.04, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 };
    expect(texts("72o", none, cash)).toEqual(["0", "€0", "0", "0", "0", "–", "–", "–"]);
  });

  it("colours results by their sign and mutes a rate without hands", () => {
    const classes = (extra: Partial<ReportGroup>) => reportCells(displayRow("holding", group("QQ", extra)), cash).map((cell) => cell.className);
    const won = classes({});
    expect(won[1]).toContain("text-positive");
    expect(won[2]).toContain("text-positive");
    expect(won[3]).toContain("text-positive");
    const lost = classes({ net: -5, netBb: -1 });
    expect(lost[1]).toContain("text-negative");
    expect(lost[3]).toContain("text-negative");
    const empty = classes({ hands: 0, netBb: 2 });
    expect(empty[2]).toContain("text-positive");
    expect(empty[3]).toContain("text-text-muted");
    expect(reportCells(displayRow("holding", group("total")), cash, true)[7].className).toContain("font-semibold");
  });

  it("keeps the cells of a row until a choice that shapes them changes", () => {
    const cache = new CellCache();
    const row = displayRow("holding", group("AA"));
    const first = cache.cells(row, cash);
    expect(cache.cells(row, { ...cash })).toBe(first);
    const waiting = cache.cells(row, { ...cash, evReady: false });
    expect(waiting).not.toBe(first);
    expect(waiting[4].text).toBe("…");
    expect(cache.cells(row, { ...cash, evReady: false, currency: "usd" })[1].text).toBe("+$12.34");
    // Another row object with the same key is shaped anew: an answer asked again may differ.
    expect(cache.cells(displayRow("holding", group("AA", { hands: 100 })), { ...cash, evReady: false, currency: "usd" })[0].text).toBe("100");
  });
});

describe("narrow page", () => {
  it("is narrow only once measured and below the width", () => {
    expect([isNarrow(0, 720), isNarrow(719, 720), isNarrow(720, 720), isNarrow(1200, 720)]).toEqual([false, true, false, false]);
  });
});
