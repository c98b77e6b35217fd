import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { warmPage } from "../../frame/pages/pageWarmers";
import { formatNumber } from "../../frame/format";
import { madeUpCurve } from "./chartWarmUp";
import { madeUpTotal, reportsChartWarmer, reportsWarmer } from "./warmReports";

describe("the Reports page's warmer", () => {
  it("draw what the page first shows: the welcome card, the pickers, the tabs, the results tab's tiles, then the chart", () => {
    const page = render(<>{reportsWarmer.draw?.()}</>);
    expect(screen.getByTestId("reports-intro")).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Results" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("button", { name: "Period" })).toBeTruthy();
    // The tiles read the made-up curve's end, as the page's read the report's total.
    const curve = madeUpCurve();
    const total = madeUpTotal(curve);
    expect(total.hands).toBe(curve[curve.length - 1].hands);
    expect(screen.getByTestId("tile-hands").textContent).toContain(formatNumber(total.hands));
    expect(screen.getByTestId("tile-evWinRate").textContent).not.toContain("…");
    page.unmount();
    render(<>{reportsChartWarmer.draw?.()}</>);
    expect(screen.getByTestId("results-chart")).toBeTruthy();
    // One of them asks ahead: the frame renders each ask-ahead once, under its page.
    expect([reportsWarmer, reportsChartWarmer].filter((warmer) => warmer.Ahead !== undefined)).toHaveLength(1);
  });

  it("are drawn ahead of time without failing and leave nothing behind", () => {
    expect(warmPage(reportsWarmer)).toBe(true);
    expect(warmPage(reportsChartWarmer)).toBe(true);
    expect(document.querySelector("[data-testid='reports-intro']")).toBeNull();
    expect(document.querySelector("[data-testid='results-chart']")).toBeNull();
  });
});
