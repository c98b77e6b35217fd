// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { PlayerPages } from "./playerPages";
import { counters } from "../../test/answers";
import type { PlayerRow, PlayersPageAnswer } from "./playersLogic";

const row = (name: string): PlayerRow => ({ site: "pokerstars", name, counters: counters(1), lastSeen: null });
const shelves = { everyone: 0, withNotes: 0, recentlyNoted: 0, labels: [] };
const page = (names: string[], total = 250): PlayersPageAnswer => ({ total, players: names.map(row), handsBySeats: [], shelves });
const hundred = (from: number) => Array.from({ length: 100 }, (_, at) => `p${from + at}`);

describe("the loaded pages of a players list", () => {
  it("asks each page once until it arrives or fails, and again after a failure", () => {
    const pages = new PlayerPages();
    expect(pages.claim(1)).toBe(true);
    expect(pages.claim(1)).toBe(false);
    pages.failed(1);
    expect(pages.claim(1)).toBe(true);
    pages.arrived(1, page(hundred(100)));
    expect(pages.claim(1)).toBe(false);
  });

  it("places rows and players by their page, whatever order the pages come in", () => {
    const pages = new PlayerPages();
    pages.arrived(2, page(["last", "very last"]));
    expect(pages.first).toBeNull();
    expect(pages.row(201)?.name).toBe("very last");
    expect(pages.row(5)).toBeUndefined();
    pages.arrived(0, page(hundred(0)));
    expect(pages.first?.total).toBe(250);
    expect(pages.row(5)?.name).toBe("p5");
    expect(pages.indexOf("pokerstars", "very last")).toBe(201);
    expect(pages.indexOf("pokerstars", "p99")).toBe(99);
    expect(pages.indexOf("winamax", "p99")).toBeNull();
    expect(pages.indexOf("pokerstars", "p150")).toBeNull();
  });

  it("tells its listeners of every page that arrives, and no more once they stop", () => {
    const pages = new PlayerPages();
    const heard = vi.fn();
    const stop = pages.subscribe(heard);
    const before = pages.version();
    pages.arrived(0, page(hundred(0)));
    pages.failed(1);
    expect(heard).toHaveBeenCalledTimes(1);
    expect(pages.version()).not.toBe(before);
    stop();
    pages.arrived(1, page(hundred(100)));
    expect(heard).toHaveBeenCalledTimes(1);
  });
});
