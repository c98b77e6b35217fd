import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FrameProvider, type FrameApi } from "../../frame/FrameContext";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { holdForAnswers } from "../../frame/queries/queryCache";
import { MayWaitForAnswers } from "../../frame/queries/useQuery";
import type { SharedPages } from "../../frame/sharedPages";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { handFilter } from "../../hands/handFilter";
import { HandsAhead, HandsPage } from "./HandsPage";
import type { HandsPageAnswer } from "../../hands/handSummary";

let fake: FakeBridge;

const answer = (table: string): HandsPageAnswer => ({
  total: 1,
  all: 1,
  hands: [
    {
      id: 1,
      site: "pokerstars",
      playedAt: { local: "2026-03-14 21:05:11", zone: "ET" },
      table,
      format: "cash",
      maxSeats: 6,
      smallBlind: 5,
      bigBlind: 10,
      currency: "usd",
      players: 6,
      hero: { player: "me", cards: ["As", "Kh"], position: "btn", net: 120, sawFlop: false, showdown: false },
      source: "folder",
      importId: null,
      tournament: null,
      board: [],
    },
  ],
  shownCurrency: null,
  stakes: [],
  anyImported: false,
  anyTournament: true,
  anyCash: true,
  tournamentTitle: null,
});

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
});
afterEach(removeFakeBridge);

function framed(children: React.ReactNode, shared: Partial<SharedPages>) {
  const frame = {
    navigate: () => {},
    saveText: async () => true,
    shared: {
      handsFilter: handFilter({ heroCards: "AK" }),
      setHandsFilter: () => {},
      gameKind: "tournament",
      setGameKind: () => {},
      handColumns: ["preflop"],
      setHandColumns: () => {},
      sitesInUse: ["pokerstars", "winamax"],
      ...shared,
    },
  } as unknown as FrameApi;
  return (
    <FrameProvider value={frame}>
      <PokerClientRulesProvider>
        <MayWaitForAnswers>{children}</MayWaitForAnswers>
      </PokerClientRulesProvider>
    </FrameProvider>
  );
}

const listCalls = () => fake.calls.filter((call) => call.command === "hands_page").map((call) => call.args);

describe("the Hands list asked ahead", () => {
  it("is the list the page asks first, and the page opens with it at once, then asks afresh", async () => {
    const shared = { handsFilter: handFilter({ heroCards: "QQ", stakes: "usd:10" }), gameKind: "cash" as const };
    fake.answer("hands_page", () => answer("Asked ahead"));
    const view = render(framed(<HandsAhead />, shared));
    await act(async () => {});
    expect(listCalls()).toHaveLength(1);

    let fresh: (value: unknown) => void = () => {};
    fake.answer("hands_page", () => new Promise((resolve) => (fresh = resolve)));
    holdForAnswers();
    view.rerender(framed(<HandsPage />, shared));
    // Drawn from the answer asked ahead, without waiting for the back end.
    expect(screen.getByText("Asked ahead")).toBeTruthy();
    await act(async () => {});
    const [ahead, page] = listCalls();
    expect(page).toEqual(ahead);
    await act(async () => fresh(answer("Asked afresh")));
    expect(screen.getByText("Asked afresh")).toBeTruthy();
  });
});

describe("the Hands page without hands", () => {
  // Ends the wait for answers that the test before opened, so the page draws at once.
  beforeEach(() => holdForAnswers(0));
  const empty = (): HandsPageAnswer => ({ ...answer(""), total: 0, all: 0, hands: [] });

  it.each([
    ["no name of the user's yet and names found: the account confirmation", [], ["Ann"], true],
    ["a name of the user's already: the plain empty state", ["Ann"], ["Bo"], false],
    ["no name found: the plain empty state", [], [], false],
  ])("%s", async (_case, screenNames, foundNames, asks) => {
    fake.answer("hands_page", () => empty());
    const accounts = { screenNames, foundNames, foundBySite: { pokerstars: foundNames }, add: async () => {} };
    const navigated: string[] = [];
    const frame = framed(<HandsPage />, {});
    render(
      <FrameProvider value={{ ...(frame.props.value as FrameApi), accounts, navigate: (page: string) => navigated.push(page) } as unknown as FrameApi}>
        {frame.props.children}
      </FrameProvider>,
    );
    await act(async () => {});
    expect(screen.getByText("No hands yet")).toBeTruthy();
    expect(screen.queryByTestId("account-confirmation") !== null).toBe(asks);
    if (!asks) return;
    expect(screen.getByText(/keeps only hands you played in/)).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "Manage your accounts on Poker sites" }).click());
    expect(navigated).toEqual(["sites"]);
  });
});

describe("the hand navigator", () => {
  it("counts the whole list, not the 1,000 ids asked to step through", async () => {
    fake.answer("hands_page", () => ({ ...answer("Long list"), total: 1385, all: 1385 }));
    fake.answer("hand_ids", () => Array.from({ length: 1000 }, (_, index) => ({ id: index + 1, site: "pokerstars" })));
    fake.answer("get_hand", () => new Promise(() => {}));
    // Wide enough for the replay panel beside the list, where the navigator shows.
    const width = vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(4000);
    try {
      const frame = framed(<HandsPage />, { gameKind: "cash" });
      render(
        <FrameProvider value={{ ...(frame.props.value as FrameApi), pageValues: {}, replay: () => {} } as unknown as FrameApi}>
          {frame.props.children}
        </FrameProvider>,
      );
      await act(async () => {});
      await act(async () => screen.getByText("Long list").click());
      await act(async () => {});
      expect(screen.getByTestId("hand-place").textContent).toBe("1 of 1,385");
    } finally {
      width.mockRestore();
    }
  });
});
