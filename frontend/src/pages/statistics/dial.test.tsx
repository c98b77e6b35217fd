import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { dialBands, thresholdLabels } from "./dialGeometry";
import { StatisticDial } from "./StatisticDial";

describe("the statistic dial", () => {
  it("splits the scale at the thresholds, hot on the side that higher values take", () => {
    const bands = dialBands(100, 20, 30, true, 42);
    expect(bands.map((band) => [band.tone, band.from, band.to, band.holdsValue])).toEqual([
      ["cold", 0, 0.2, false],
      ["neutral", 0.2, 0.3, false],
      ["hot", 0.3, 1, true],
    ]);
    expect(dialBands(100, 20, 30, false, 10).map((band) => [band.tone, band.holdsValue])).toEqual([
      ["hot", true],
      ["neutral", false],
      ["cold", false],
    ]);
  });

  it("clamps a value beyond the scale into the end band, and a missing value into none", () => {
    expect(dialBands(6, 1.5, 3, true, 9).map((band) => band.holdsValue)).toEqual([false, false, true]);
    expect(dialBands(6, 1.5, 3, true, null).some((band) => band.holdsValue)).toBe(false);
  });

  it("joins the thresholds into one label when the middle band is narrow", () => {
    expect(thresholdLabels(100, 20, 30)).toEqual([{ at: 0.25, text: "20–30" }]);
    expect(thresholdLabels(100, 20, 40).map((label) => label.text)).toEqual(["20", "40"]);
  });

  it("names itself, shows its texts and opens on click", () => {
    const open = vi.fn();
    render(
      <StatisticDial
        value={23}
        max={100}
        low={20}
        high={30}
        higherIsHot
        steady
        valueText="23%"
        label="VPIP"
        name="Voluntarily put money in pot"
        sample="230 of 1,000"
        ariaLabel="Voluntarily put money in pot: 23%, 230 of 1,000. What it means"
        onOpen={open}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Voluntarily put money in pot: 23%, 230 of 1,000. What it means" }));
    expect(open).toHaveBeenCalledOnce();
    expect(screen.getByText("230 of 1,000")).toBeTruthy();
  });
});
