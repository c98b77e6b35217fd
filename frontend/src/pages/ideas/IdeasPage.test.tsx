import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { MainFrame } from "../../frame/MainFrame";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { IdeasPage } from "./IdeasPage";
import { pickedAttachments } from "../../browser/ideas";
import { ATTACHMENT_BYTES } from "../../frame/ideas/ideaRecords";
import { systemLine } from "./NewIdeaForm";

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

  function openNewForm(kind: "Ideas" | "Bug reports") {
    showBoard();
    return screen.findByText("Dark mode").then(async () => {
      if (kind === "Bug reports") fireEvent.click(screen.getByRole("radio", { name: "Bug reports" }));
      fireEvent.click(await screen.findByRole("button", { name: kind === "Ideas" ? "Suggest an idea" : "Report a bug" }));
    });
  }

  const attachment = (id: string, name: string) => ({ id, name, bytes: 3, contentType: "image/png", url: "" });

  it("attaches what the dialog gives, shows why a file is not attached, lets one go again and posts the rest", async () => {
    const rooms: unknown[] = [];
    fake.answer("pick_idea_attachments", (args) => {
      rooms.push(args.room);
      return rooms.length === 1
        ? [
            { name: "hand one.png", attachment: attachment("a1", "hand one.png"), error: null },
            { name: "huge.mov", attachment: null, error: "That file is over 10 MB." },
            { name: "b.txt", attachment: attachment("a2", "b.txt"), error: null },
          ]
        : [{ name: "c.log", attachment: attachment("a3", "c.log"), error: null }];
    });
    fake.answer("idea_post", (args) => ({ ...summary("n1", "New", 1), ...(args.idea as object) }));
    fake.answer("idea_get", () => null);
    await openNewForm("Ideas");
    fireEvent.click(screen.getByRole("button", { name: "Attach files" }));
    expect(await screen.findByText("huge.mov: That file is over 10 MB.")).toBeTruthy();
    // Removing a file clears the errors of the last pick, and makes room again.
    fireEvent.click(screen.getByRole("button", { name: "Remove hand one.png" }));
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Attach files" }));
    await screen.findByRole("button", { name: "Remove c.log" });
    expect(rooms).toEqual([5, 4]);

    fireEvent.change(screen.getByLabelText("Title"), { target: { value: "A new idea" } });
    fireEvent.change(screen.getByLabelText("Describe it"), { target: { value: "Long enough to post." } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Post the idea" })));
    const posted = fake.calls.find((call) => call.command === "idea_post");
    expect((posted?.args.idea as { attachmentIds: string[] }).attachmentIds).toEqual(["a2", "a3"]);
  });

  it("shows the board's sentence when the files could not be attached, and takes no more than five", async () => {
    fake.answer("pick_idea_attachments", async () => {
      throw "The ideas board could not be reached. Check your connection and try again.";
    });
    await openNewForm("Ideas");
    fireEvent.click(screen.getByRole("button", { name: "Attach files" }));
    expect(await screen.findByText("The ideas board could not be reached. Check your connection and try again.")).toBeTruthy();
    fake.answer("pick_idea_attachments", () => [1, 2, 3, 4, 5].map((n) => ({ name: `${n}.png`, attachment: attachment(`a${n}`, `${n}.png`), error: null })));
    fireEvent.click(screen.getByRole("button", { name: "Attach files" }));
    await screen.findByRole("button", { name: "Remove 5.png" });
    expect(screen.queryByRole("alert")).toBeNull();
    expect((screen.getByRole("button", { name: "Attach files" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("measures each file picked in a browser before taking it, at most the room left", () => {
    const file = (name: string, size: number) => ({ name, size, type: "image/png" });
    const picked = pickedAttachments([file("a.png", ATTACHMENT_BYTES + 1), file("b.png", ATTACHMENT_BYTES), file("c.png", 0), file("d.png", 1)], 2);
    expect(picked.map((each) => [each.name, each.attachment?.id ?? null, each.error])).toEqual([
      ["a.png", null, "That file is over 10 MB."],
      ["b.png", "a-b.png", null],
      ["c.png", "a-c.png", null],
      ["d.png", null, "Five files at most."],
    ]);
  });

  it("shows a bug report the system it is sent with, the operating system as the board hears it", async () => {
    fake.answer("ideas_os", () => "Debian GNU/Linux 12");
    await openNewForm("Bug reports");
    await waitFor(() => expect(document.querySelector("[data-system-line]")?.textContent).toContain("Debian GNU/Linux 12"));
    expect(systemLine("0.7.4", "Debian GNU/Linux 12", 150)).toBe("Tarsk HUD 0.7.4 · Debian GNU/Linux 12 · 150 %");
    expect(systemLine(null, null, null)).toBe("");
  });

  it("asks no operating system for an idea", async () => {
    await openNewForm("Ideas");
    await screen.findByRole("button", { name: "Attach files" });
    expect(fake.calls.some((call) => call.command === "ideas_os")).toBe(false);
    expect(document.querySelector("[data-system-line]")).toBeNull();
  });
});
