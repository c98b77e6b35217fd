// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { gaugePosition, speedLevel } from "./speedLevels";

describe("speed levels", () => {
  it.each([
    [0, "smooth"],
    [99_999, "smooth"],
    [100_000, "slower"],
    [299_999, "slower"],
    [300_000, "heavy"],
  ])("%i hands are %s", (hands, level) => {
    expect(speedLevel(hands)).toBe(level);
  });

  it.each([
    [0, 0],
    [50_000, 1 / 6],
    [200_000, 1 / 2],
    [450_000, 5 / 6],
    [600_000, 1],
    [2_000_000, 1],
  ])("puts the marker for %i hands at %f", (hands, share) => {
    expect(gaugePosition(hands)).toBeCloseTo(share, 10);
  });
});
