import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { FrameProvider, type FrameApi } from "../frame/FrameContext";
import { SAMPLE_PLAYER, sampleCounters } from "../hud/catalogue";
import { HandPlayers } from "./HandPlayers";
import type { ParsedHand } from "./handText";

const hand = {
  site: "pokerstars",
  maxSeats: 6,
  seats: [
    { number: 4, player: "luckyduck", stack: 500, sittingOut: false },
    { number: 2, player: "Hero", stack: 500, sittingOut: false },
    { number: 5, player: "newcomer", stack: 500, sittingOut: false },
  ],
  hero: { player: "Hero", cards: ["Ah", "Ad"] },
  tournament: null,
} as unknown as ParsedHand;

const counters = {
  Hero: { ...sampleCounters(2000, SAMPLE_PLAYER.targets), hands: 2000 },
  luckyduck: { ...sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets), hands: SAMPLE_PLAYER.hands },
};

describe("the players under an opened hand", () => {
  it("draws a row per seat in seat order with its hands and the HUD's values, the user's marked", () => {
    render(<HandPlayers hand={hand} site="pokerstars" counters={counters} />);
    const rows = [...document.querySelectorAll("tbody tr")] as HTMLTableRowElement[];
    expect(rows.map((row) => row.dataset.player)).toEqual(["Hero", "luckyduck", "newcomer"]);
    expect(rows.map((row) => row.cells[1].textContent)).toEqual(["2,000", String(SAMPLE_PLAYER.hands), "–"]);
    expect(rows[0].textContent).toContain("You");
    expect(rows[1].textContent).not.toContain("You");
    const heads = [...document.querySelectorAll("thead th")].map((cell) => cell.textContent);
    expect(heads).toEqual(["Player", "Hands", "VPIP", "PFR", "3B", "AF", "CB", "WTSD"]);
    expect(rows[1].cells[2].textContent).toBe("52");
    expect(rows[1].cells[2].dataset.tone).toBe("hot");
    expect([...rows[2].cells].slice(2).map((cell) => [cell.textContent, cell.dataset.tone])).toEqual(Array(6).fill(["–", "neutral"]));
  });

  it("shows a dash, not 0, for the other seats of a site that keeps nothing of other players, and says why", () => {
    const gg = { ...hand, site: "GGPoker", seats: [hand.seats[1], { number: 3, player: "Seat 3", stack: 500, sittingOut: false }] } as unknown as ParsedHand;
    render(<HandPlayers hand={gg} site="ggpoker" counters={{ Hero: counters.Hero }} />);
    const rows = [...document.querySelectorAll("tbody tr")] as HTMLTableRowElement[];
    expect(rows.map((row) => row.cells[1].textContent)).toEqual(["2,000", "–"]);
    expect(rows[1].cells[1].title).toBe("Nothing of other players is kept on this site");
  });

  it("opens a player from the name when the frame offers it", () => {
    const openPlayer = vi.fn();
    const frame = { shared: { openPlayer }, accounts: { screenNames: [] } } as unknown as FrameApi;
    render(
      <FrameProvider value={frame}>
        <HandPlayers hand={hand} site="pokerstars" counters={counters} />
      </FrameProvider>,
    );
    fireEvent.click(screen.getByRole("button", { name: "luckyduck" }));
    expect(openPlayer).toHaveBeenCalledWith({ site: "pokerstars", name: "luckyduck" });
  });

  it("draws names as plain text without a frame", () => {
    render(<HandPlayers hand={hand} site="pokerstars" counters={counters} />);
    expect(screen.queryByRole("button")).toBeNull();
  });
});
