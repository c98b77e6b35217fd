import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { StatExplanation } from "./StatExplanation";

describe("the explanation of a statistic", () => {
  it("shows the bands in force at the table size, the user's own where set", () => {
    const onClose = vi.fn();
    render(<StatExplanation id="vpip" seats={9} thresholds={{ statBandsBySize: { "9": { vpip: [10, 30] } } }} onClose={onClose} />);
    const dialog = screen.getByTestId("stat-explanation");
    expect(screen.getByRole("dialog", { name: "VPIP · Voluntarily Put $ In Pot" })).toBeTruthy();
    expect(dialog.textContent).toContain("Your own thresholds at 9 tables: 10–30%");
    expect(dialog.textContent).toContain("< 10%plays few hands");
    expect(dialog.textContent).toContain("30+%plays many hands");
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it("fills the position into a positional statistic and keeps its fixed bands", () => {
    render(<StatExplanation id="pfrBb" onClose={() => {}} />);
    const dialog = screen.getByTestId("stat-explanation");
    expect(screen.getByRole("dialog", { name: "P-BB · PFR in BB" })).toBeTruthy();
    expect(dialog.textContent).toContain("How often the player raises preflop from the big blind.");
    expect(dialog.textContent).toContain("Usual at 6 tables: 6–12%");
  });
});
