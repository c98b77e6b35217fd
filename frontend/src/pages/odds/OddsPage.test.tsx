import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { FrameProvider, type FrameApi } from "../../frame/FrameContext";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { applyThemeAtBoot } from "../../frame/theme";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { OddsPage } from "./OddsPage";
import type { PracticeHand } from "./practiceHands";
import { browserPracticeHands } from "../../browser/practiceHands";

// The light theme, whose own look the user finds before picking one.
beforeEach(() => applyThemeAtBoot("light"));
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

describe("the odds calculator's table in the dark theme", () => {
  it("is the Classic look of the theme's colours until the user picks one, never the light table", async () => {
    applyThemeAtBoot("dark");
    await showPage();
    expect(screen.getByRole("button", { name: "Pick your odds calculator · Classic" })).toBeTruthy();
  });
});

describe("the odds calculator in a browser", () => {
  it("fills two seats from the deck and shows their sampled odds", async () => {
    await showPage();
    // The Classic look words the chances in full.
    await click("Pick your odds calculator · Light");
    await act(async () => fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: /^Classic/ })));
    expect(screen.queryByRole("dialog")).toBeNull();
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
    // The running clients are asked every 3 s; the clock is moved on instead of waited for.
    vi.useFakeTimers({ shouldAdvanceTime: true });
    onTestFinished(() => void vi.useRealTimers());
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
    await act(() => vi.advanceTimersByTimeAsync(3100));
    await click("A♠");
    running = ["winamax"];
    await act(() => vi.advanceTimersByTimeAsync(3100));
    expect(screen.getByText("Asleep while you play")).toBeTruthy();
    running = [];
    await act(() => vi.advanceTimersByTimeAsync(3100));
    expect(screen.getByRole("button", { name: "A♠" })).toHaveProperty("disabled", true);
  }, 60_000);
});

/** The page inside a frame that keeps its page values and records what it saves. */
function FramedPage({ saved, replayer }: { saved: unknown[][]; replayer: unknown }) {
  const [values, setValues] = useState<Record<string, unknown>>({ oddsCalculator: null, replayer });
  const frame = {
    pageValues: values,
    setPageValue: (key: string, value: unknown, failure: string) => {
      saved.push([key, value, failure]);
      setValues((now) => ({ ...now, [key]: value }));
    },
  } as unknown as FrameApi;
  return (
    <FrameProvider value={frame}>
      <PokerClientRulesProvider>
        <OddsPage practiceApi={browserPracticeHands()} />
      </PokerClientRulesProvider>
    </FrameProvider>
  );
}

describe("the odds calculator's looks, cards and size", () => {
  it("saves the chosen look and card design in the settings", async () => {
    const saved: unknown[][] = [];
    render(<FramedPage saved={saved} replayer={{ deck: "fourColor" }} />);
    await settle();
    expect(document.querySelector("[data-look]")?.getAttribute("data-look")).toBe("arctic");

    await click("Pick your odds calculator · Light");
    const looks = screen.getByRole("dialog", { name: "Pick your odds calculator" });
    expect(within(looks).getAllByRole("button", { pressed: false }).length).toBe(7);
    expect(within(looks).getByRole("button", { pressed: true }).textContent).toContain("Active");
    await act(async () => fireEvent.click(within(looks).getByRole("button", { name: /^Casino/ })));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(saved).toEqual([["oddsCalculator", { look: "casino", deck: "standard" }, "Could not save the odds calculator look"]]);
    expect(document.querySelector("[data-look]")?.getAttribute("data-look")).toBe("casino");

    await click("Pick your cards · Four color");
    const decks = screen.getByRole("dialog", { name: "Pick your cards" });
    expect(within(decks).getByText("The deck the replayer uses: Balatro.")).toBeTruthy();
    await act(async () => fireEvent.click(within(decks).getByRole("button", { name: /^Same as the replayer/ })));
    expect(saved[1]).toEqual(["oddsCalculator", { look: "casino", deck: null }, "Could not save the odds calculator cards"]);
    await click("Pick your cards · Balatro");
    const again = screen.getByRole("dialog", { name: "Pick your cards" });
    expect(within(again).getByRole("button", { name: /^Same as the replayer/ }).textContent).toContain("Active");
    // An outside click closes it without a choice.
    await act(async () => fireEvent.mouseDown(again.parentElement!));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(saved.length).toBe(2);
    expect(screen.getByRole("button", { name: "A♠" }).querySelector("[data-deck]")?.getAttribute("data-deck")).toBe("balatro");
  }, 60_000);

  it("fills the window when expanded and shrinks on Escape unless a dialog is open", async () => {
    await showPage();
    await click("Expand");
    expect(document.querySelector("[data-expanded]")).not.toBeNull();
    expect(screen.getByRole("button", { name: "Shrink" }).getAttribute("title")).toBe("Back to the page (Esc)");
    expect(screen.queryByText(/^Texas Hold’em\. Put down two cards/)).toBeNull();

    await click("Pick your odds calculator · Light");
    await act(async () => fireEvent.keyDown(window, { key: "Escape" }));
    expect(document.querySelector("[data-expanded]")).not.toBeNull();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Close" })));

    await act(async () => fireEvent.keyDown(window, { key: "Escape" }));
    expect(document.querySelector("[data-expanded]")).toBeNull();
    expect(screen.getByRole("button", { name: "Expand" }).getAttribute("title")).toBe("Fill the whole window");
  }, 60_000);

  it("drags a card with the pointer once it has moved 5 pixels", async () => {
    await showPage();
    for (const card of ["A♠", "K♥"]) await click(card);
    const seatCard = (name: string) => screen.getByRole("button", { name }).querySelector("[role=img]")?.getAttribute("aria-label") ?? null;
    const target = screen.getByRole("button", { name: "Player 2 2" });
    const under = vi.fn(() => target as Element);
    Object.defineProperty(document, "elementFromPoint", { value: under, configurable: true });
    onTestFinished(() => void Reflect.deleteProperty(document, "elementFromPoint"));

    // Four pixels and a click: no drag, the click takes the card back.
    const ace = screen.getByRole("button", { name: "Your cards 1" });
    await act(async () => fireEvent.pointerDown(ace, { button: 0, clientX: 100, clientY: 100 }));
    await act(async () => fireEvent.pointerMove(window, { clientX: 104, clientY: 100 }));
    await act(async () => fireEvent.pointerUp(window, { clientX: 104, clientY: 100 }));
    expect(under).not.toHaveBeenCalled();
    expect(seatCard("Your cards 1")).toBe("A♠");

    // Moved far enough: the card follows the pointer and lands on the place under it.
    await act(async () => fireEvent.pointerDown(ace, { button: 0, clientX: 100, clientY: 100 }));
    await act(async () => fireEvent.pointerMove(window, { clientX: 130, clientY: 90 }));
    expect(document.querySelector(".pointer-events-none [role=img]")?.getAttribute("aria-label")).toBe("A♠");
    await act(async () => fireEvent.pointerUp(window, { clientX: 300, clientY: 40 }));
    await act(async () => fireEvent.click(ace)); // the click that ends the drag changes nothing
    expect(seatCard("Player 2 2")).toBe("A♠");
    expect(seatCard("Your cards 1")).toBeNull();
    expect(document.querySelector(".pointer-events-none [role=img]")).toBeNull();

    // Off the table: back to the deck.
    under.mockReturnValue(document.body);
    await act(async () => fireEvent.pointerDown(target, { button: 0, clientX: 300, clientY: 40 }));
    await act(async () => fireEvent.pointerMove(window, { clientX: 320, clientY: 60 }));
    await act(async () => fireEvent.pointerUp(window, { clientX: 320, clientY: 60 }));
    expect(seatCard("Player 2 2")).toBeNull();
    expect(screen.getByRole("button", { name: "A♠" })).toHaveProperty("disabled", false);
  }, 60_000);
});
