import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { bumpDataGeneration } from "../../../frame/dataGeneration";
import { PokerClientRulesProvider } from "../../../frame/pokerClientRules";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../../test/fakeBridge";
import type { HandFilter } from "../../../hands/handFilter";
import { HabitsView } from "./HabitsView";
import { SPOT_ORDER } from "./spots";

let fake: FakeBridge;

const count = (spot: string, could: number, did: number) => ({
  spot,
  could,
  did,
  netBb: did * 0.5,
  netBbSquares: 0,
  evBb: 0,
  earlierCould: 0,
  earlierDid: 0,
  recentCould: 0,
  recentDid: 0,
});

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
  fake.answer("habits", () => ({
    hands: 400,
    spots: SPOT_ORDER.map((spot, index) => count(spot, spot === "limp" ? 3 : 40 + index, spot === "cbet" ? 25 : 10)),
    seats: [{ position: "btn", hands: 80, spots: SPOT_ORDER.map((spot) => count(spot, 25, 5)) }],
    commonestSeats: 6,
    pendingAllIns: 0,
    moneyKinds: [{ money: "usd", hands: 400 }],
  }));
  fake.answer("hands_page", () => ({ total: 25, all: 25, hands: [], shownCurrency: "usd", stakes: [], anyImported: false, anyTournament: false, anyCash: true, tournamentTitle: null }));
});
afterEach(removeFakeBridge);

describe("the habits view", () => {
  it("lists the key habits first, hides rare spots and opens a habit's hands", async () => {
    const openHands = vi.fn<(filter: HandFilter) => void>();
    render(
      <PokerClientRulesProvider>
        <HabitsView games={["cash"]} sites={["pokerstars"]} preferredCurrency="usd" openHands={openHands} />
      </PokerClientRulesProvider>,
    );
    await act(async () => {});
    await act(async () => {});
    expect(screen.getByTestId("habits-count").textContent).toBe("400 hands · 1 rare spot hidden (under 5 chances)");
    const table = screen.getByTestId("habits-table");
    expect(within(table).getByText("Your key habits")).toBeTruthy();
    expect(within(table).queryByText("You limped (just called the big blind)")).toBeNull();
    fireEvent.click(within(table).getByText("You raised before the flop and bet the flop (c-bet)"));
    await act(async () => {});
    fireEvent.click(screen.getByTestId("habit-open-hands"));
    expect(openHands).toHaveBeenCalledWith(
      expect.objectContaining({ game: "cash", money: "usd", position: "any", habit: { spot: "cbet", worst: null, label: "You raised before the flop and bet the flop (c-bet)" } }),
    );
  });

  it("explains a spot's usual range and its change, and sums the habits up in cards", async () => {
    fake.answer("habits", () => ({
      hands: 400,
      spots: SPOT_ORDER.map((spot) => ({ ...count(spot, 100, spot === "cbet" ? 99 : 10), ...(spot === "flopFold" ? { earlierCould: 50, earlierDid: 5, recentCould: 50, recentDid: 40 } : {}) })),
      seats: [],
      commonestSeats: 6,
      pendingAllIns: 0,
      moneyKinds: [{ money: "usd", hands: 400 }],
    }));
    // The answer of the test above is not the one to show: new hands have it asked again.
    bumpDataGeneration();
    render(
      <PokerClientRulesProvider>
        <HabitsView games={["cash"]} sites={["pokerstars"]} preferredCurrency="usd" openHands={() => {}} />
      </PokerClientRulesProvider>,
    );
    await act(async () => {});
    await act(async () => {});
    const panel = screen.getByTestId("habit-spot");
    // The clearest change is picked first: a guide's range, counted a little differently.
    expect(await within(panel).findByText("Someone bet the flop, you folded")).toBeTruthy();
    expect(within(panel).getByText("≈ 40–60%")).toBeTruthy();
    expect(
      within(panel).getByText("From published coaching and tracker guides at 6-max: two or more guides agree. A rough guide, not a rule. Counted a little differently from this row."),
    ).toBeTruthy();
    expect(within(panel).getByText("all earlier hands, then the last 30 days")).toBeTruthy();
    fireEvent.click(within(screen.getByTestId("habits-table")).getByText("You raised before the flop and bet the flop (c-bet)"));
    expect(within(panel).getByText("Too few times to compare yet")).toBeTruthy();
    expect(within(panel).getByText(/^The leak finder’s Flop Continuation Bet range at 6-max: where a winning regular’s number usually falls/)).toBeTruthy();
    const glance = screen.getByTestId("habits-glance");
    expect(within(glance).getByText("all earlier hands, then the last 30 days")).toBeTruthy();
    expect(within(glance).getByText(/^Under the usual \d+–\d+%$/)).toBeTruthy();
    expect(within(glance).getByText(/^You folded 10% of the times your raise was re-raised, less than the usual/)).toBeTruthy();
    expect(within(glance).getByText("The spot you meet most: 99 of 100 times")).toBeTruthy();
  });

  it("opens its tour until it was seen, steps with the arrows and tells the host when it closes", async () => {
    const onTourDone = vi.fn();
    render(
      <PokerClientRulesProvider>
        <HabitsView games={["cash"]} sites={["pokerstars"]} preferredCurrency="usd" openHands={() => {}} tourDone={false} onTourDone={onTourDone} />
      </PokerClientRulesProvider>,
    );
    await act(async () => {});
    await act(async () => {});
    const tour = () => screen.getByTestId("guided-tour");
    expect(within(tour()).getByText("Welcome to Your habits")).toBeTruthy();
    expect(within(tour()).getByText("Step 1 of 8")).toBeTruthy();
    fireEvent.click(within(tour()).getByText("Show me"));
    expect(within(tour()).getByText("Everything below follows this bar. Pick the game, the days and a seat: right now it counts 400 of your hands.")).toBeTruthy();
    fireEvent.keyDown(window, { key: "ArrowRight" });
    expect(within(tour()).getByText("Your key habits")).toBeTruthy();
    fireEvent.keyDown(window, { key: "ArrowLeft" });
    expect(within(tour()).getByText("Step 2 of 8")).toBeTruthy();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByTestId("guided-tour")).toBeNull();
    expect(onTourDone).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByText("Tutorial"));
    expect(within(tour()).getByText("Step 1 of 8")).toBeTruthy();
  });

  it("says how it counts in a dialog", async () => {
    render(
      <PokerClientRulesProvider>
        <HabitsView games={["cash"]} sites={["pokerstars"]} preferredCurrency="usd" openHands={() => {}} />
      </PokerClientRulesProvider>,
    );
    await act(async () => {});
    expect(screen.queryByTestId("guided-tour")).toBeNull();
    fireEvent.click(screen.getByText("How it’s counted"));
    const dialog = screen.getByRole("dialog");
    expect(within(dialog).getByText("How Your habits are counted")).toBeTruthy();
    expect(within(dialog).getByText("Rows left out")).toBeTruthy();
    expect(within(dialog).getByText("A spot that came up under 5 times in the hands picked is left out, and counted in the header.")).toBeTruthy();
  });
});
