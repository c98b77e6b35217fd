import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { warmPage } from "../../frame/pages/pageWarmers";
import { reportsWarmer } from "./warmReports";

describe("the Reports page's warmer", () => {
  it("draws the results chart of a made-up curve", () => {
    render(<>{reportsWarmer.draw?.()}</>);
    expect(screen.getByTestId("results-chart")).toBeTruthy();
  });

  it("is drawn ahead of time without failing and leaves no chart behind", () => {
    expect(warmPage(reportsWarmer)).toBe(true);
    expect(document.querySelector("[data-testid='results-chart']")).toBeNull();
  });
});
