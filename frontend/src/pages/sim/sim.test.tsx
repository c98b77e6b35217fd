import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { readSimQuery } from "./SimApp";
import { SimTable } from "./SimTable";
import { tableArea } from "./tableGeometry";

describe("the simulator page", () => {
  it.each([
    ["", { site: "pokerstars", seats: 6, drawn: false }],
    ["?seats=6&site=winamax", { site: "winamax", seats: 6, drawn: false }],
    ["?seats=9", { site: "pokerstars", seats: 9, drawn: false }],
    ["?seats=11", { site: "pokerstars", seats: 6, drawn: false }],
    ["?seats=abc", { site: "pokerstars", seats: 6, drawn: false }],
    ["?seats=6.5", { site: "pokerstars", seats: 6, drawn: false }],
    ["?site=partypoker&drawn", { site: "pokerstars", seats: 6, drawn: true }],
  ])("reads the query %s", (search, wanted) => {
    expect(readSimQuery(search)).toEqual(wanted);
  });

  it("keeps the table's proportions inside any window", () => {
    expect(tableArea({ width: 792, height: 546 })).toEqual({ left: 0, top: 0, width: 792, height: 546 });
    const wide = tableArea({ width: 2000, height: 546 });
    expect(wide.width).toBe(792);
    expect(wide.left).toBe(604);
    const tall = tableArea({ width: 792, height: 1000 });
    expect(tall.top).toBe(227);
  });

  it("draws a seat, a bet spot and the board for each table size", () => {
    const { container } = render(<SimTable tableSize={9} />);
    expect(container.querySelectorAll("[data-sim-seat]")).toHaveLength(9);
    expect(container.querySelectorAll("[data-sim-bet]")).toHaveLength(9);
    expect(container.querySelector("[data-sim-board]")).not.toBeNull();
    expect(container.querySelector("[data-sim-felt]")).not.toBeNull();
    expect(container.textContent).toContain("Seat 9");
    // Only the control area taller than a tenth of the table has words.
    const controls = [...container.querySelectorAll("[data-sim-control]")].map((control) => control.textContent);
    expect(controls).toEqual(["The client’s controls", ""]);
  });
});
