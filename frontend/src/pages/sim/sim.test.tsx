import { fireEvent, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { readSimQuery, SimApp, simPicture } from "./SimApp";
import { SimDressing } from "./SimDressing";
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

  it("draws a look with the players' cards and plates, and none of the client's parts", () => {
    const players = [{ name: "river_rat_88", hero: false }, null, { name: "Hero", hero: true }, { name: "Marguerite_the_Magnificent", hero: false }];
    const { container } = render(<SimTable tableSize={6} look={{ table: "oak", felt: "blue", shape: "stadium" }} players={players} />);
    expect(container.querySelector("[data-sim-board]")).toBeNull();
    expect(container.querySelector("[data-sim-bet]")).toBeNull();
    expect(container.querySelector("[data-sim-control]")).toBeNull();
    expect(container.querySelector<HTMLElement>("[data-sim-felt]")!.style.borderRadius).toBe("9999px");
    const seats = [...container.querySelectorAll<HTMLElement>("[data-sim-seat]")];
    expect(seats).toHaveLength(6);
    expect(seats.map((seat) => seat.textContent)).toEqual([
      "1river_rat_881,500",
      "Seat 22,240",
      "3You980",
      "4Marguerite_the_Magnificent3,115",
      "Seat 51,760",
      "Seat 62,405",
    ]);
    const cards = (seat: HTMLElement) => [...seat.querySelectorAll("[role=img]")].map((card) => card.getAttribute("aria-label"));
    expect(cards(seats[2]!)).toEqual(["Ace of hearts", "King of hearts"]);
    expect(cards(seats[1]!)).toEqual(["Face-down card", "Face-down card"]);
    expect(seats[0]!.querySelector("[data-sim-seat-number]")!.getAttribute("title")).toBe("Seat 1");
    expect(seats[1]!.querySelector("[data-sim-seat-number]")).toBeNull();
  });

  it("draws the neon look's picture over its felt", () => {
    const { container } = render(<SimTable tableSize={2} look={{ table: "neon", felt: "green", shape: "ellipse" }} />);
    expect(container.querySelector("[data-sim-felt] [data-neon]")).not.toBeNull();
    expect(container.querySelectorAll("[data-sim-seat]")).toHaveLength(2);
  });

  describe("pictures", () => {
    afterEach(() => window.history.replaceState(null, "", "/"));

    it.each([
      ["", /table-6\b.*\.png$/],
      ["?seats=6&site=winamax", /table-winamax-6\b.*\.png$/],
      ["?seats=9", null],
      ["?site=winamax&seats=2", null],
      ["?drawn", null],
    ])("chooses the picture for %s", (search, wanted) => {
      const picture = simPicture(readSimQuery(search));
      if (wanted === null) expect(picture).toBeNull();
      else expect(picture).toMatch(wanted);
    });

    it("dresses the PokerStars picture only", () => {
      window.history.replaceState(null, "", "/sim.html");
      const pokerstars = render(<SimApp />);
      expect(pokerstars.container.querySelector("img")?.getAttribute("src")).toMatch(/table-6\b/);
      expect(pokerstars.container.querySelector("[data-sim-dressing]")).not.toBeNull();
      pokerstars.unmount();

      window.history.replaceState(null, "", "/sim.html?seats=6&site=winamax");
      const winamax = render(<SimApp />);
      expect(winamax.container.querySelector("img")?.getAttribute("src")).toMatch(/table-winamax-6/);
      expect(winamax.container.querySelector("[data-sim-dressing]")).toBeNull();
      winamax.unmount();

      window.history.replaceState(null, "", "/sim.html?drawn");
      const drawn = render(<SimApp />);
      expect(drawn.container.querySelector("img")).toBeNull();
      expect(drawn.container.querySelector("[data-sim-dressing]")).toBeNull();
      expect(drawn.container.querySelectorAll("[data-sim-seat]")).toHaveLength(6);
    });

    it("leaves the drawn table, still dressed, when the picture does not load", () => {
      window.history.replaceState(null, "", "/sim.html");
      const { container } = render(<SimApp />);
      fireEvent.error(container.querySelector("img")!);
      expect(container.querySelector("img")).toBeNull();
      expect(container.querySelector("[data-sim-felt]")).not.toBeNull();
      expect(container.querySelector("[data-sim-dressing]")).not.toBeNull();
    });

    it("writes the first hand's captions, scaled to the table's width", () => {
      const { container } = render(<SimDressing width={498.5} />);
      const plates = [...container.querySelectorAll<HTMLElement>("[data-sim-plate]")];
      expect(plates.map((plate) => plate.dataset.simPlate)).toEqual([
        "riverrat88", "foldmaster", "NitPicker42", "Tarsk Hero", "luckyduck", "tarskfish77",
      ]);
      expect(plates[5]!.textContent).toBe("tarskfish77Sitting Out");
      // The user's plate: left 465 and top 487 - 6 in the picture's frame, at half size.
      expect(plates[3]!.style.left).toBe("232.5px");
      expect(plates[3]!.style.top).toBe("240.5px");
      const actions = [...container.querySelectorAll<HTMLElement>("[data-sim-action]")];
      expect(actions.map((action) => action.textContent)).toEqual(["Fold", "Call200", "Raise to400"]);
      expect(actions[2]!.style.width).toBe("52.5px");
      expect(container.textContent).toContain("Pot: 756");
      expect(container.textContent).toContain("High card Ace");
    });
  });
});
