import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { OddsPage } from "./OddsPage";
import type { PracticeHand } from "./practiceHands";
import { browserPracticeHands } from "../../browser/practiceHands";

afterEach(removeFakeBridge);

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
const click = async (name: string) => {
  await act(async () => fireEvent.click(screen.getByRole("button", { name })));
};

async function showPage(props = {}) {
  render(
    <PokerClientRulesProvider>
      <OddsPage practiceApi={browserPracticeHands()} {...props} />
    </PokerClientRulesProvider>,
  );
  await settle();
}

async function waitForText(text: string | RegExp) {
  for (let i = 0; i < 200 && screen.queryAllByText(text).length === 0; i++) await settle();
  return screen.getAllByText(text);
}

describe("the odds calculator in a browser", () => {
  it("fills two seats from the deck and shows their sampled odds", async () => {
    await showPage();
    for (const card of ["A♠", "K♥"]) await click(card);
    const you = screen.getByRole("region", { name: "Your cards" });
    expect(within(you).getByRole("button", { name: "Your cards 2" }).querySelector("[role=img]")?.getAttribute("aria-label")).toBe("K♥");
    expect(screen.getByRole("button", { name: "Player 2 1" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("button", { name: "A♠" })).toHaveProperty("disabled", true);
    for (const card of ["Q♦", "Q♣"]) await click(card);
    expect(screen.getByRole("button", { name: "Flop card 1" }).getAttribute("aria-pressed")).toBe("true");
    await waitForText("2 players. 40,000 deals sampled: within about half a percent.");
    expect(within(you).getByText(/^Win \d+\.\d%/)).toBeTruthy();
    expect(screen.getByRole("button", { name: "Save hand" })).toHaveProperty("disabled", false);

    for (const card of ["2♣", "7♦"]) await click(card);
    expect(screen.getAllByText("The flop is three cards: add the rest of it.").length).toBeGreaterThan(0);
    expect(screen.getByRole("button", { name: "Save hand" }).getAttribute("title")).toBe(
      "Save hand: give two players or more both their cards first.",
    );
    await click("9♥");
    await waitForText("2 players. Every one of 990 deals counted.");
    expect(screen.getByText("Flop, every card to come counted")).toBeTruthy();
  }, 60_000);

  it("keeps a spot, lists it, deletes it and puts it back", async () => {
    await showPage();
    for (const card of ["A♠", "A♥", "K♠", "K♥", "2♣", "7♦", "9♥"]) await click(card);
    await waitForText("2 players. Every one of 990 deals counted.");
    await click("Save hand");
    const dialog = screen.getByRole("dialog", { name: "Save hand" });
    expect((within(dialog).getByRole("textbox") as HTMLInputElement).value).toBe("Hand 4");
    await act(async () => fireEvent.change(within(dialog).getByRole("textbox"), { target: { value: "" } }));
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Save hand" })));
    await settle();
    expect(screen.getByText("Saved “A♠ A♥ vs K♠ K♥ on 2♣ 7♦ 9♥” in Practice hands.")).toBeTruthy();

    await click("Practice hands · 4");
    const list = screen.getByRole("dialog", { name: "Practice hands" });
    expect(within(list).getByText("4 saved, the newest first. The newest 500 are kept.")).toBeTruthy();
    await act(async () => fireEvent.click(within(list).getByRole("button", { name: "Delete “Flush draw against a set”" })));
    expect(within(list).getByText("Deleted “Flush draw against a set”.")).toBeTruthy();
    await act(async () => fireEvent.click(within(list).getByRole("button", { name: "Undo" })));
    await settle();
    const titles = within(list).getAllByRole("listitem").map((item) => item.querySelector(".font-medium")?.textContent);
    expect(titles[1]).toBe("Flush draw against a set");

    await act(async () => fireEvent.click(within(list).getAllByRole("button", { name: "Load" })[3]));
    expect(screen.getByText("Loaded “Three-way on the turn”.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Player 9 1" }).querySelector("[role=img]")?.getAttribute("aria-label")).toBe("10♥");
  }, 60_000);

  it("shows a failed put-back in the dialog and keeps the list", async () => {
    const store = browserPracticeHands();
    const failing = { ...store, restore: (_hand: PracticeHand) => Promise.reject("Could not put the practice hand back: another hand has its id now") };
    await showPage({ practiceApi: failing, initialHistoryOpen: true });
    const list = screen.getByRole("dialog", { name: "Practice hands" });
    await act(async () => fireEvent.click(within(list).getByRole("button", { name: "Delete “Three-way on the turn”" })));
    await act(async () => fireEvent.click(within(list).getByRole("button", { name: "Undo" })));
    await settle();
    expect(within(list).getByText("Could not put the practice hand back: another hand has its id now")).toBeTruthy();
    expect(within(list).getAllByRole("listitem").length).toBe(2);
  }, 60_000);

  it("sleeps while Winamax runs and wakes with its cards", async () => {
    const fake = installFakeBridge();
    let running = ["winamax"];
    fake.answer("poker_clients_running", () => running);
    fake.answer("practice_hands", () => []);
    render(
      <PokerClientRulesProvider>
        <OddsPage />
      </PokerClientRulesProvider>,
    );
    await settle();
    expect(screen.getByText("Asleep while you play")).toBeTruthy();
    running = [];
    await act(async () => new Promise((resolve) => setTimeout(resolve, 3100)));
    await click("A♠");
    running = ["winamax"];
    await act(async () => new Promise((resolve) => setTimeout(resolve, 3100)));
    expect(screen.getByText("Asleep while you play")).toBeTruthy();
    running = [];
    await act(async () => new Promise((resolve) => setTimeout(resolve, 3100)));
    expect(screen.getByRole("button", { name: "A♠" })).toHaveProperty("disabled", true);
  }, 60_000);
});
