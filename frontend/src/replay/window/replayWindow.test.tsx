// The replay window: what the opener stores and how the window reads it, its
// title, stepping through its list, the example hand with its made-up players,
// the hand as text, and the opening of the window through the shell.
import { act, render, screen, fireEvent } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { defaultSettings } from "../../frame/settings";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { installFakeBridge } from "../../test/fakeBridge";
import { handAsText, handsAsText } from "../share/handAsText";
import { exampleCounters, nameFraction } from "./exampleStats";
import { openReplay } from "./openReplay";
import { LIST_KEY, placeInList, readStoredList, readStoredTarget, replayAddress, storeReplay } from "./replayTarget";
import { replayTitle, ReplayWindow } from "./ReplayWindow";
import { EXAMPLE_HAND, SAMPLE_HANDS } from "./sampleHands";

describe("the replay list and target", () => {
  it("keep only the hands that read: exact integers, or ids with their sites", () => {
    window.localStorage.setItem(LIST_KEY, JSON.stringify(["7", null, 3.5, 12, { id: 5, site: "winamax" }, { id: 6, site: "x" }, { site: "winamax" }]));
    expect(readStoredList()).toEqual([
      { id: 12, site: null },
      { id: 5, site: "winamax" },
      { id: 6, site: null },
    ]);
    window.localStorage.setItem(LIST_KEY, "not json");
    expect(readStoredList()).toEqual([]);
  });

  it("are stored by the opener, the example and bare ids as before", () => {
    storeReplay({ id: 7, site: "pokerstars" }, [{ id: 5, site: null }, { id: 7, site: "pokerstars" }]);
    expect(JSON.parse(window.localStorage.getItem(LIST_KEY)!)).toEqual([5, { id: 7, site: "pokerstars" }]);
    expect(readStoredTarget()).toEqual({ id: 7, site: "pokerstars" });
    storeReplay("example", []);
    expect(readStoredTarget()).toBe("example");
  });

  it("find a hand's place, and write the window's address and title", () => {
    const list = [
      { id: 5, site: null },
      { id: 7, site: "pokerstars" as const },
    ];
    expect(placeInList(list, { id: 7, site: "pokerstars" })).toBe(1);
    expect(placeInList(list, { id: 7, site: "winamax" })).toBe(-1);
    expect(placeInList(list, "example")).toBe(-1);
    expect(replayAddress({ id: 7, site: "winamax" })).toBe("index.html?replay=7&site=winamax");
    expect(replayTitle({ id: 1234567, site: null })).toBe("Hand #1234567");
    expect(replayTitle("example")).toBe("Example hand");
  });
});

describe("opening the window", () => {
  it("creates it, or tells the open one its new hand", async () => {
    const fake = installFakeBridge();
    fake.answer("window:open_replay", () => "created");
    await openReplay({ id: 7, site: "winamax" }, [{ id: 7, site: "winamax" }], true);
    expect(fake.calls).toEqual([{ command: "window:open_replay", args: { target: 7, site: "winamax", fullScreen: true, title: "Replay" } }]);
    fake.answer("window:open_replay", () => "shown");
    fake.answer("event:emit_to", () => null);
    await openReplay("example");
    expect(fake.calls.slice(1)).toEqual([
      { command: "window:open_replay", args: { target: "example", site: null, fullScreen: false, title: "Replay" } },
      { command: "event:emit_to", args: { target: "replay", event: "replay:show-hand", payload: "example" } },
    ]);
  });
});

describe("the example hand", () => {
  it("has made-up statistics that are the same every time", () => {
    expect(nameFraction("Hero", 0)).toBe(nameFraction("Hero", 0));
    expect(nameFraction("Hero", 0)).not.toBe(nameFraction("Hero", 1));
    const hero = exampleCounters("Hero");
    expect(hero.hands).toBeGreaterThanOrEqual(15);
    expect(hero.hands).toBeLessThanOrEqual(3000);
    expect(hero.pfr!.count).toBeLessThanOrEqual(hero.vpip!.count);
  });

  it("is written as text with its header, table and seats", () => {
    const text = handAsText(EXAMPLE_HAND);
    expect(text.split("\n").slice(0, 4)).toEqual([
      "PokerStars hand #1000000040, No Limit Hold'em 100/200 6-max, 2026-09-20 09:08:36 ET",
      "Table 'Keid III'",
      "",
      "Seat 1: Player06 20,339",
    ]);
    expect(text).toContain("Seat 4: Player13 39,290 (button)");
    expect(text).toContain("Preflop: Hero is dealt Ks Td");
    expect(text).toContain("Player14 posts small blind 100, Player12 posts big blind 200, Player06 raises 200 to 400");
    expect(text).toContain("Flop: 7h 2s 2h (pot 59,279)");
    expect(text.endsWith("Rake 3,260")).toBe(true);
    expect(handsAsText([EXAMPLE_HAND, { ...EXAMPLE_HAND, site: "winamax" }])).toBe(`${text}\n`);
  });
});

describe("the window", () => {
  it("opens the example with its note and settings, steps with the keys and follows a new hand", async () => {
    const fake = installFakeBridge({ label: "replay" });
    fake.answer("poker_clients_running", () => []);
    render(
      <PokerClientRulesProvider>
        <ReplayWindow initialSettings={{ ...defaultSettings(), onboarded: true }} initialTarget="example" />
      </PokerClientRulesProvider>,
    );
    expect(screen.getByText("An example hand, to try the settings on. They are kept for your own hands, which open from Hands and Sessions.")).toBeTruthy();
    await act(async () => {});
    expect(fake.calls).toContainEqual({ command: "window:set_title", args: { title: "Example hand" } });
    const replayer = screen.getByRole("region", { name: "Replay of hand 1000000040" });
    expect(document.querySelector("[data-settings-drawer]")!.closest("[inert]")).toBeNull();
    fireEvent.keyDown(replayer, { key: "End" });
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 400));
    });
    expect(replayer.querySelector("[data-step-line]")!.textContent).toContain("20");
    expect(screen.queryByRole("button", { name: "Previous hand" })).toBeNull();
    expect(screen.queryByRole("button", { name: /Share/ })).toBeNull();

    // Another page asks for a hand of its list: the window shows it with the
    // way to the list's next hand, and steps there.
    fake.answer("get_hand", (args) => SAMPLE_HANDS.find((hand) => hand.id === args.id) ?? null);
    storeReplay({ id: 1000000041, site: null }, [
      { id: 1000000041, site: null },
      { id: 1000000042, site: null },
    ]);
    await act(async () => {
      fake.emit("replay:show-hand", { id: 1000000041, site: null });
    });
    await screen.findByRole("region", { name: "Replay of hand 1000000041" });
    expect(fake.calls).toContainEqual({ command: "window:set_title", args: { title: "Hand #1000000041" } });
    expect(screen.queryByRole("button", { name: /Previous hand/ })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /Next hand/ }));
    await screen.findByRole("region", { name: "Replay of hand 1000000042" });
    expect(screen.getByRole("button", { name: /Previous hand/ })).toBeTruthy();

    // The hand shown again with a new list, as an opener sends once its list is
    // in: the same view stays, at its step, with the new list's neighbours.
    const region = screen.getByRole("region", { name: "Replay of hand 1000000042" });
    storeReplay({ id: 1000000042, site: null }, [
      { id: 1000000042, site: null },
      { id: 1000000040, site: null },
    ]);
    await act(async () => {
      fake.emit("replay:show-hand", { id: 1000000042, site: null });
    });
    expect(screen.getByRole("region", { name: "Replay of hand 1000000042" })).toBe(region);
    expect(screen.queryByRole("button", { name: /Previous hand/ })).toBeNull();
    expect(screen.getByRole("button", { name: /Next hand/ })).toBeTruthy();

    // The opener's list can reach this window's storage only after its event:
    // the window follows the list when storage says it changed.
    storeReplay({ id: 1000000042, site: null }, [
      { id: 1000000041, site: null },
      { id: 1000000042, site: null },
    ]);
    await act(async () => {
      window.dispatchEvent(new StorageEvent("storage", { key: LIST_KEY }));
    });
    expect(screen.getByRole("region", { name: "Replay of hand 1000000042" })).toBe(region);
    expect(screen.getByRole("button", { name: /Previous hand/ })).toBeTruthy();
    expect(screen.queryByRole("button", { name: /Next hand/ })).toBeNull();
  });
});
