import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import type { PlayersRequest } from "./playersLogic";
import { usePlayerList } from "./usePlayerList";

let fake: FakeBridge;
let lists = 0;

// Each test asks for lists no other test has asked for, as lists are kept while the page runs.
function request(search: string): PlayersRequest {
  return { search: `${search} ${lists}`, minHands: 0, sort: "hands", descending: true, hasNote: false, label: null, site: null, seats: null };
}

function answerPages(total: number) {
  fake.answer("players_page", (args) => {
    const page = args.page as number;
    const players = Array.from({ length: Math.max(0, Math.min(100, total - page * 100)) }, (_, at) => ({
      site: "pokerstars",
      name: `p${page * 100 + at}`,
      counters: { hands: 1 },
      lastSeen: null,
    }));
    return { total, players, handsBySeats: [], shelves: null };
  });
}

const pagesAsked = () => fake.calls.filter((call) => call.command === "players_page").map((call) => [(call.args.query as { search: string }).search, call.args.page]);

function settle() {
  return act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

describe("the players list's pages", () => {
  beforeEach(() => {
    lists++;
    fake = installFakeBridge();
  });
  afterEach(() => removeFakeBridge());

  it("asks a coming list's first page ahead once, and shows it as soon as it is in", async () => {
    answerPages(3);
    const { result, rerender } = renderHook(({ asked }) => usePlayerList(asked, ""), { initialProps: { asked: request("a") } });
    await settle();
    expect(result.current.total).toBe(3);
    act(() => result.current.askAhead(request("ab")));
    expect(pagesAsked()).toEqual([
      [`a ${lists}`, 0],
      [`ab ${lists}`, 0],
    ]);
    await settle();
    // The old list stays until the page is drawn for the new request, which then asks nothing more.
    expect(result.current.row(0)?.name).toBe("p0");
    rerender({ asked: request("ab") });
    expect(result.current.key).toContain(`ab ${lists}`);
    expect(pagesAsked()).toHaveLength(2);
  });

  it("asks the pages of the rows drawn and of the rows a page beyond them, never past the end", async () => {
    answerPages(450);
    const { result } = renderHook(() => usePlayerList(request("b"), ""));
    await settle();
    act(() => result.current.need(0, 40));
    expect(pagesAsked().map(([, page]) => page)).toEqual([0, 1]);
    act(() => result.current.need(380, 420));
    expect(pagesAsked().map(([, page]) => page)).toEqual([0, 1, 2, 3, 4]);
    await settle();
    expect(result.current.row(449)?.name).toBe("p449");
  });
});
