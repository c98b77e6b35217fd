import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { warmPage } from "../../frame/pages/pageWarmers";
import { formatNumber } from "../../frame/format";
import { madeUpCurve, madeUpTotal, reportsWarmer } from "./warmReports";

describe("the Reports page's warmer", () => {
  it("draws what the page first shows: the welcome card, the pickers, the tabs and the results tab's tiles and chart", () => {
    render(<>{reportsWarmer.draw?.()}</>);
    expect(screen.getByTestId("results-chart")).toBeTruthy();
    expect(screen.getByTestId("reports-intro")).toBeTruthy();
    expect(screen.getByRole("tab", { name: "Results" }).getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("button", { name: "Period" })).toBeTruthy();
    // The tiles read the made-up curve's end, as the page's read the report's total.
    const curve = madeUpCurve();
    const total = madeUpTotal(curve);
    expect(total.hands).toBe(curve[curve.length - 1].hands);
    expect(screen.getByTestId("tile-hands").textContent).toContain(formatNumber(total.hands));
    expect(screen.getByTestId("tile-evWinRate").textContent).not.toContain("…");
  });

  it("is drawn ahead of time without failing and leaves no chart behind", () => {
    expect(warmPage(reportsWarmer)).toBe(true);
    expect(document.querySelector("[data-testid='results-chart']")).toBeNull();
  });
});
