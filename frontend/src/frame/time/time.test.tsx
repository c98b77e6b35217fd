import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getSettings } from "../settings";
import { checkClock, CLOCK_CHECK_MS, resetClockForTests, sharedClock, useClock } from "./clock";
import {
  dayOf,
  keptOffsets,
  momentOfWallTime,
  offsetLabel,
  siteTimeMoment,
  startOfDay,
  zoneDisplayName,
  zoneLabel,
  zoneOffsetMinutes,
} from "./dates";
import { applyTimeZoneAtBoot, chooseZone } from "./timeZone";
import { chosenZone, zoneInForce } from "./zone";

const SUMMER = Date.UTC(2026, 6, 1, 12);

describe("zones and offsets", () => {
  it.each([
    ["Asia/Kolkata", "UTC+5:30"],
    ["UTC", "UTC"],
    ["America/Sao_Paulo", "UTC-3"],
    ["Europe/Paris", "UTC+2"],
    ["Asia/Kathmandu", "UTC+5:45"],
  ])("%s is %s in July", (zone, label) => {
    expect(offsetLabel(zone, SUMMER)).toBe(label);
  });

  it.each([
    ["Europe/Paris", "Paris (Europe)"],
    ["America/Argentina/Buenos_Aires", "Argentina / Buenos Aires (America)"],
    ["Etc_Zone", "Etc Zone"],
  ])("names %s %s", (zone, name) => {
    expect(zoneDisplayName(zone)).toBe(name);
  });

  it("labels a zone with its name and offset", () => {
    expect(zoneLabel("Asia/Kolkata", SUMMER)).toBe("Kolkata (Asia) · UTC+5:30");
  });

  it("keeps at most 20,000 offsets", () => {
    const slot = 900_000;
    for (let n = 0; n <= 20_000; n++) zoneOffsetMinutes("UTC", n * slot);
    expect(keptOffsets()).toBeLessThanOrEqual(20_000);
    expect(zoneOffsetMinutes("Asia/Kolkata", 0)).toBe(330);
  });
});

describe("moments and days", () => {
  it("finds a moment for a wall time the clocks skip", () => {
    // 2026-03-08 02:30 does not exist in New York: clocks go from 02:00 to 03:00.
    const moment = siteTimeMoment({ local: "2026/03/08 02:30:00", zone: "ET" });
    expect(Number.isFinite(moment)).toBe(true);
    expect(Math.abs(moment - Date.UTC(2026, 2, 8, 7, 0))).toBeLessThanOrEqual(3_600_000);
  });

  it.each([
    [{ local: "2026/01/31 21:15:07", zone: "ET" }, Date.UTC(2026, 1, 1, 2, 15, 7)],
    [{ local: "2026-07-01 20:00:00", zone: "CET" }, Date.UTC(2026, 6, 1, 18)],
    [{ local: "2026-07-01 20:00:00", zone: "GMT" }, Date.UTC(2026, 6, 1, 20)],
    [{ local: "2026-07-01 20:00:00", zone: "MSK" }, Date.UTC(2026, 6, 1, 20)],
  ])("reads the site time %j", (time, moment) => {
    expect(siteTimeMoment(time)).toBe(moment);
  });

  it("writes and starts days in a zone", () => {
    const moment = Date.UTC(2026, 0, 31, 23, 30);
    expect(dayOf(moment, "UTC")).toBe("2026-01-31");
    expect(dayOf(moment, "Asia/Tokyo")).toBe("2026-02-01");
    expect(startOfDay("2026-02-01", "Asia/Tokyo")).toBe(Date.UTC(2026, 0, 31, 15));
    expect(momentOfWallTime(2026, 10, 25, 2, 30, 0, "Europe/Paris")).toBe(Date.UTC(2026, 9, 25, 1, 30));
  });
});

describe("the chosen zone", () => {
  it("leaves an unknown or empty stored zone automatic", () => {
    applyTimeZoneAtBoot("Mars/Olympus_Mons");
    expect(chosenZone()).toBeNull();
    applyTimeZoneAtBoot("");
    expect(chosenZone()).toBeNull();
    applyTimeZoneAtBoot("Asia/Tokyo");
    expect(zoneInForce()).toBe("Asia/Tokyo");
  });

  it("saves the zone, and the empty text for automatic", async () => {
    chooseZone("Europe/Paris");
    expect((await getSettings()).timeZone).toBe("Europe/Paris");
    chooseZone(null);
    expect((await getSettings()).timeZone).toBe("");
    expect(chosenZone()).toBeNull();
  });
});

describe("the day clock", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
    resetClockForTests();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("takes the new zone's day when the zone changes", () => {
    vi.setSystemTime(Date.UTC(2026, 2, 10, 23, 30));
    applyTimeZoneAtBoot("UTC");
    expect(sharedClock().today).toBe("2026-03-10");
    chooseZone("Asia/Tokyo");
    expect(sharedClock()).toEqual({ nowMs: Date.UTC(2026, 2, 10, 23, 30), today: "2026-03-11" });
  });

  it("keeps its moment all day and renews within a minute of midnight", () => {
    applyTimeZoneAtBoot("UTC");
    vi.setSystemTime(Date.UTC(2026, 2, 10, 8));
    function Today() {
      const clock = useClock();
      return <p>{`${clock.today} ${clock.nowMs}`}</p>;
    }
    render(<Today />);
    const morning = `2026-03-10 ${Date.UTC(2026, 2, 10, 8)}`;
    expect(screen.getByText(morning)).toBeTruthy();
    act(() => {
      vi.setSystemTime(Date.UTC(2026, 2, 10, 23, 58, 30));
      vi.advanceTimersByTime(CLOCK_CHECK_MS);
    });
    expect(screen.getByText(morning)).toBeTruthy();
    act(() => vi.advanceTimersByTime(CLOCK_CHECK_MS));
    expect(screen.getByText(/^2026-03-11 /)).toBeTruthy();
    const renewed = sharedClock();
    checkClock();
    expect(sharedClock()).toBe(renewed);
  });
});
