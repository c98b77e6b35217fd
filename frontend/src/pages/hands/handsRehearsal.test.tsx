import { render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { warmPage } from "../../frame/pages/pageWarmers";
import { handsWarmer, HandsRehearsal } from "./handsRehearsal";

describe("the made-up Hands page", () => {
  it("draws the filter bar, the count, the buttons, every column, its rows and the pager, as the real list does", () => {
    // Drawn ahead of time, the copy is laid out wide enough for every column.
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(2400);
    render(<HandsRehearsal />);
    const table = screen.getByTestId("hands-table");
    const headers = within(table).getAllByRole("columnheader").map((header) => header.textContent);
    expect(headers).toEqual(["When", "Site", "Table", "Cards", "Seat", "Preflop", "Final hand", "Flop", "Turn", "River", "Result"]);
    const rows = within(table).getAllByRole("row").slice(1);
    expect(rows).toHaveLength(6);
    // Folds on every street, a showdown, an imported hand, a tournament and the big-blind line of the result.
    const text = table.textContent ?? "";
    for (const part of ["Folded preflop", "folded on the turn", "at showdown", "Imported", "Tournament #3141592653", "Level 7", "bb", "€", "C$", "£"]) {
      expect(text).toContain(part);
    }
    expect(screen.getByRole("button", { name: /Columns/ })).toBeTruthy();
    expect(screen.getByText("Export 500 as text")).toBeTruthy();
    expect(screen.getByTestId("hands-match").textContent).toBe("98,765 of 123,456 match");
    expect(screen.getByRole("button", { name: "Next page" })).toBeTruthy();
  });

  it("is drawn ahead of time without failing and leaves no hands table behind", () => {
    expect(warmPage(handsWarmer)).toBe(true);
    expect(document.querySelector("[data-testid='hands-table']")).toBeNull();
  });
});
