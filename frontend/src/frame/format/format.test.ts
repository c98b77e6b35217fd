// @vitest-environment node
// @vitest-environment node
import { afterEach, describe, expect, it } from "vitest";
import { setUpStrings } from "../i18n/strings";
import { applyTimeZoneAtBoot } from "../time/timeZone";
import { monthLabels, monthsPerLabel, niceTicks, thinLabels } from "./axis";
import { formatAmount, formatMoney, formatMoneyCompact, formatSignedAmount, formatSignedMoney } from "./money";
import { formatPercent, formatSignedFixed, formatSignedOrDash, formatSignedPercent, formatSize, parseNumber } from "./numbers";
import { formatDuration, formatRelativeTime, formatShortDate } from "./times";

const shipped = import.meta.glob<Record<string, string>>("../../locales/*/*.json", { eager: true, import: "default" });

async function inLanguage(code: string) {
  const { registerResources } = await import("../i18n/strings");
  setUpStrings(code, []);
  registerResources(Object.fromEntries(Object.entries(shipped).map(([path, texts]) => [path.replace("../../", "./"), texts])));
}

afterEach(() => inLanguage("en"));

describe("money", () => {
  it.each([
    [1250, "eur", "€12.50"],
    [1200, "eur", "€12"],
    [-99, "usd", "-$0.99"],
    [123456, "gbp", "£1,234.56"],
    [500, "cad", "C$5"],
  ] as const)("writes %i cents in %s as %s", (cents, currency, text) => {
    expect(formatMoney(cents, currency)).toBe(text);
  });

  it("always writes the program's sign, whatever the locale would print", async () => {
    await inLanguage("fr");
    expect(formatMoney(1250, "cad")).toMatch(/^12,50\s*C\$$/);
    expect(formatMoney(1250, "usd")).toMatch(/^12,50\s*\$$/);
  });

  it("signs money except zero, and chips without fraction digits", () => {
    expect(formatSignedMoney(1250)).toBe("+€12.50");
    expect(formatSignedMoney(0)).toBe("€0");
    expect(formatSignedAmount(0, null)).toBe("0");
    expect(formatSignedAmount(-1500, null)).toBe("-1,500");
    expect(formatAmount(1500, null)).toBe("1,500");
  });

  it("writes a column's small amounts alike and its large ones compactly", () => {
    const column = [500, 1250, 200_000];
    expect(column.map((cents) => formatMoneyCompact(cents, "eur", column))).toEqual(["€5.00", "€12.50", "€2K"]);
    expect(formatMoneyCompact(123_456, "eur")).toBe("€1.2K");
    expect(formatMoneyCompact(500, "eur")).toBe("€5");
  });
});

describe("numbers", () => {
  it("writes percent values, signs and dashes", () => {
    expect(formatPercent(23.5, 1)).toBe("23.5%");
    expect(formatPercent(23.5)).toBe("24%");
    expect(formatSignedPercent(-4)).toBe("-4%");
    expect(formatSignedPercent(0)).toBe("0%");
    expect(formatSignedFixed(2)).toBe("+2.0");
    expect(formatSignedOrDash(null)).toBe("–");
  });

  it.each([
    [" 3,5 ", 3.5],
    ["1.25", 1.25],
    ["", Number.NaN],
    ["abc", Number.NaN],
  ])("reads %j as %s", (text, value) => {
    expect(parseNumber(text)).toBe(value);
  });

  it.each([
    [900, "900 bytes"],
    [1536, "1.5 KB"],
    [187_695_104, "179 MB"],
    [5 * 1024 ** 3, "5 GB"],
  ])("writes a size of %i bytes as %s", (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });
});

describe("formatShortDate", () => {
  it("adds the year to a date of another year, so a list over years reads in order", () => {
    applyTimeZoneAtBoot("UTC");
    const now = Date.UTC(2026, 6, 20, 12);
    expect(formatShortDate(Date.UTC(2026, 6, 17, 9), now)).toBe("Jul 17");
    expect(formatShortDate(Date.UTC(2025, 2, 4, 9), now)).toBe("Mar 4, 2025");
  });
});

describe("formatRelativeTime", () => {
  const now = Date.UTC(2026, 2, 10, 12, 0, 0);
  const ago = (ms: number) => formatRelativeTime(now - ms, now);
  const minute = 60_000;

  it.each([
    [20_000, "just now"],
    [90_000, "2 minutes ago"],
    [59 * minute, "59 minutes ago"],
    [61 * minute, "1 hour ago"],
    [(23 * 60 + 40) * minute, "yesterday"],
    [3 * 24 * 60 * minute, "3 days ago"],
    [20 * 24 * 60 * minute, "3 weeks ago"],
  ])("%i ms ago reads %s", (ms, text) => {
    expect(ago(ms)).toBe(text);
  });

  it("writes the date itself past 60 days, in the user's zone", () => {
    applyTimeZoneAtBoot("UTC");
    expect(ago(90 * 24 * 60 * minute)).toBe("Dec 10, 2025");
  });

  it("uses the language's plural forms", async () => {
    await inLanguage("pl");
    expect([1, 3, 5, 22, 25].map((minutes) => ago(minutes * minute))).toEqual([
      "1 minutę temu",
      "3 minuty temu",
      "5 minut temu",
      "22 minuty temu",
      "25 minut temu",
    ]);
  });
});

describe("formatDuration", () => {
  it.each([
    [45, "45m"],
    [60, "1h"],
    [125.4, "2h 5m"],
    [119.6, "2h"],
  ])("%s minutes read %s", (minutes, text) => {
    expect(formatDuration(minutes)).toBe(text);
  });
});

describe("axes", () => {
  it.each([
    [0, 7, [0, 2, 4, 6, 8]],
    [0.1, 0.37, [0.1, 0.2, 0.3, 0.4]],
    [-130, 20, [-150, -100, -50, 0, 50]],
    [5, 5, [5]],
    [0, 1000, [0, 200, 400, 600, 800, 1000]],
  ])("niceTicks(%s, %s)", (low, high, ticks) => {
    expect(niceTicks(low, high)).toEqual(ticks);
  });

  it("labels the first date of each month, with the year where it changes", () => {
    applyTimeZoneAtBoot("UTC");
    const day = (y: number, m: number, d: number) => Date.UTC(y, m - 1, d, 12);
    const dates = [day(2025, 11, 20), null, day(2025, 11, 28), day(2025, 12, 3), day(2026, 1, 2), day(2026, 1, 9), day(2026, 4, 1)];
    expect(monthLabels(dates)).toEqual([
      { index: 0, label: "Nov 2025" },
      { index: 3, label: "Dec" },
      { index: 4, label: "Jan 2026" },
      { index: 6, label: "Apr" },
    ]);
    expect(monthLabels(dates, 3)).toEqual([
      { index: 4, label: "Jan 2026" },
      { index: 6, label: "Apr" },
    ]);
  });

  it("spaces labels", () => {
    expect(monthsPerLabel(20, 50)).toBe(3);
    expect(monthsPerLabel(1, 50)).toBe(12);
    expect(thinLabels([{ x: 0 }, { x: 30 }, { x: 52 }, { x: 100 }, { x: 104 }]).map((label) => label.x)).toEqual([0, 52, 104]);
  });
});
