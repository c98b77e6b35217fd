import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { warmReportsPage } from "../../pages/reports/warmReports";
import { warmAtIdle } from "./warmPages";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("warmAtIdle", () => {
  it("runs the warmers one by one after the start, a failing one logged without stopping the rest", () => {
    const ran: string[] = [];
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    warmAtIdle(
      [
        () => ran.push("first"),
        () => {
          throw new Error("broken");
        },
        () => ran.push("third"),
      ],
      1000,
    );
    vi.advanceTimersByTime(999);
    expect(ran).toEqual([]);
    vi.runAllTimers();
    expect(ran).toEqual(["first", "third"]);
    logged.mockRestore();
  });

  it("runs nothing once stopped", () => {
    const ran = vi.fn();
    const stop = warmAtIdle([ran, ran], 1000);
    vi.advanceTimersByTime(500);
    stop();
    vi.runAllTimers();
    expect(ran).not.toHaveBeenCalled();
  });

  it("warms the Reports page out of sight and takes its chart away again", () => {
    warmReportsPage();
    expect(document.querySelectorAll("[data-testid='results-chart']")).toHaveLength(1);
    vi.runAllTimers();
    expect(document.querySelectorAll("[data-testid='results-chart']")).toHaveLength(0);
  });
});
