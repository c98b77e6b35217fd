import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { MainFrame } from "../../frame/MainFrame";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { IdeasPage } from "./IdeasPage";
import { systemLine } from "./NewIdeaForm";
import { ATTACHMENT_BYTES, attachmentProblem } from "./useAttachments";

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

  function pick(...files: File[]) {
    fireEvent.change(screen.getByLabelText("Attach files", { selector: "input" }), { target: { files } });
  }

  /** A small file; the test document's File cannot give its bytes, so this one is told them. */
  function small(name: string, text: string): File {
    const file = new File([text], name, { type: name.endsWith(".png") ? "image/png" : "" });
    file.arrayBuffer = async () => new TextEncoder().encode(text).buffer as ArrayBuffer;
    return file;
  }

  /** A file of `size` bytes whose contents are never asked for. */
  function sized(name: string, size: number): File {
    const file = new File([], name, { type: "image/png" });
    Object.defineProperty(file, "size", { value: size });
    file.arrayBuffer = () => Promise.reject(new Error(`${name} was read`));
    return file;
  }

  it("uploads each picked file, lets one go again and posts the ids of the rest", async () => {
    const uploaded: { name: string; bytes: number }[] = [];
    fake.bridge.invokeRaw = async (command: string, body: unknown, headers: Record<string, string>) => {
      expect(command).toBe("idea_attach");
      const name = decodeURIComponent(headers["x-file-name"]);
      uploaded.push({ name, bytes: (body as Uint8Array).length });
      return { id: `a-${name}`, name, bytes: 3, contentType: headers["x-file-type"], url: "" };
    };
    fake.answer("idea_post", (args) => ({ ...summary("n1", "New", 1), ...(args.idea as object) }));
    fake.answer("idea_get", () => null);
    await openNewForm("Ideas");
    pick(small("hand one.png", "abc"), small("b.txt", "abc"));
    fireEvent.click(await screen.findByRole("button", { name: "Remove hand one.png" }));
    await screen.findByRole("button", { name: "Remove b.txt" });
    expect(screen.queryByRole("button", { name: "Remove hand one.png" })).toBeNull();
    expect(uploaded).toEqual([{ name: "hand one.png", bytes: 3 }, { name: "b.txt", bytes: 3 }]);

    fireEvent.change(screen.getByLabelText("Title"), { target: { value: "A new idea" } });
    fireEvent.change(screen.getByLabelText("Describe it"), { target: { value: "Long enough to post." } });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Post the idea" })));
    const posted = fake.calls.find((call) => call.command === "idea_post");
    expect((posted?.args.idea as { attachmentIds: string[] }).attachmentIds).toEqual(["a-b.txt"]);
  });

  it("refuses a file over the limit without reading it and says the board's sentence for a failed upload", async () => {
    let answer: () => unknown = () => {
      throw "The ideas board could not be reached. Check your connection and try again.";
    };
    fake.bridge.invokeRaw = async () => answer();
    await openNewForm("Ideas");
    pick(sized("huge.mov", ATTACHMENT_BYTES + 1));
    expect(await screen.findByText("huge.mov is over 10 MB.")).toBeTruthy();
    pick(small("small.png", "x"));
    // A new pick clears the last error before its own.
    expect(await screen.findByText("The ideas board could not be reached. Check your connection and try again.")).toBeTruthy();
    expect(screen.queryByText("huge.mov is over 10 MB.")).toBeNull();
    expect(screen.queryByRole("button", { name: "Remove small.png" })).toBeNull();
    answer = () => ({ id: "a1", name: "small.png", bytes: 1, contentType: "image/png", url: "" });
    pick(small("small.png", "x"));
    expect(await screen.findByRole("button", { name: "Remove small.png" })).toBeTruthy();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("checks the count and the size of a file before anything else", () => {
    const cases: [number, number, string | null][] = [
      [ATTACHMENT_BYTES, 4, null],
      [0, 0, null],
      [ATTACHMENT_BYTES + 1, 0, "f.bin is over 10 MB."],
      [1, 5, "Five files at most."],
      [ATTACHMENT_BYTES + 1, 5, "Five files at most."],
    ];
    for (const [size, already, problem] of cases) expect(attachmentProblem({ name: "f.bin", size }, already)).toBe(problem);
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
