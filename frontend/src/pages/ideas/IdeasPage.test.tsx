import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { MainFrame } from "../../frame/MainFrame";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { IdeasPage } from "./IdeasPage";

let fake: FakeBridge;

const summary = (id: string, title: string, votes: number) => ({
  id, kind: "idea", title, excerpt: `${title}…`, author: { name: "Ann", team: false }, createdMs: 1, votes, voted: false,
  following: false, status: "review", fixedIn: null, attachments: 0, thumbnailUrl: null, teamReplies: 0, lastTeamReplyMs: null,
});
const counts = { all: 2, review: 2, planned: 0, progress: 0, shipped: 0, declined: 0, confirmed: 0, fixed: 0, cantReproduce: 0, notBug: 0 };

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("ideas_available", () => true);
  fake.answer("ideas_me", () => ({ name: "River", email: "r@x", team: false }));
  fake.answer("ideas_list", () => ({ ideas: [summary("i1", "Dark mode", 4), summary("i2", "Export", 2)], counts, nextCursor: null }));
});
afterEach(removeFakeBridge);

function showBoard() {
  render(<MainFrame initialSettings={defaultSettings()} pages={{ ideas: IdeasPage }} reopen="ideas" />);
}

describe("the ideas page", () => {
  it("lists the board's ideas with the query the page starts on", async () => {
    showBoard();
    expect(await screen.findByText("Dark mode")).toBeTruthy();
    expect(screen.getByText("Export")).toBeTruthy();
    const asked = fake.calls.find((call) => call.command === "ideas_list" && (call.args.query as { mine: boolean }).mine === false);
    expect(asked?.args.query).toEqual({ kind: "idea", status: null, sort: "top", query: "", mine: false, cursor: null });
  });

  it("shows a vote at once and puts the count back when the board refuses it", async () => {
    let refuse = false;
    fake.answer("idea_vote", async () => {
      if (refuse) throw "Too much at once: wait a minute and try again.";
      return { votes: 5, voted: true, following: true };
    });
    showBoard();
    await screen.findByText("Dark mode");
    const vote = () => screen.getAllByRole("button", { name: "Vote for it" })[0];
    fireEvent.click(vote());
    await waitFor(() => expect(screen.getByRole("button", { name: "Take back your vote" }).textContent).toBe("5"));
    refuse = true;
    fireEvent.click(screen.getByRole("button", { name: "Take back your vote" }));
    expect(await screen.findByText("Too much at once: wait a minute and try again.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Take back your vote" }).textContent).toBe("5");
  });

  it("offers another try and an e-mail when the board is out of reach", async () => {
    fake.answer("ideas_list", async () => {
      throw "The ideas board could not be reached. Check your connection and try again.";
    });
    showBoard();
    expect(await screen.findByRole("button", { name: "Try again" })).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Email us instead" })));
    expect(fake.calls.some((call) => call.command === "email_an_idea")).toBe(true);
  });

  it("says the board opens later when this build has none", async () => {
    fake.answer("ideas_available", () => false);
    showBoard();
    expect(await screen.findByRole("button", { name: "Email us an idea" })).toBeTruthy();
    expect(screen.queryByText("Dark mode")).toBeNull();
  });
});
