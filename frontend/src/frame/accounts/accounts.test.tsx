import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { changeBrowserSettings, defaultSettings } from "../settings";
import { addScreenName, removeScreenName } from "./accountCommands";
import { accountNotices, dismissNotice, readDismissedNotices } from "./accountNames";
import { AccountConfirmation } from "./AccountConfirmation";
import { AddAccountForm } from "./AddAccountForm";
import { YourAccounts } from "./YourAccounts";

describe("the add-account form", () => {
  function form(add = vi.fn(async () => {})) {
    render(<AddAccountForm site="winamax" add={add} onCancel={() => {}} />);
    return {
      add,
      name: screen.getByLabelText("Screen name, exactly as the poker site shows it") as HTMLInputElement,
      own: screen.getByRole("checkbox"),
      submit: screen.getByRole("button", { name: "Add account" }) as HTMLButtonElement,
    };
  }

  it("adds only a name that is not blank, once the box is ticked, sent as typed", async () => {
    const { add, name, own, submit } = form();
    expect(name.maxLength).toBe(64);
    fireEvent.change(name, { target: { value: "   " } });
    fireEvent.click(own);
    expect(submit.disabled).toBe(true);
    fireEvent.change(name, { target: { value: "  River Rat  " } });
    expect(submit.disabled).toBe(false);
    fireEvent.click(own);
    expect(submit.disabled).toBe(true);
    fireEvent.click(own);
    await act(async () => fireEvent.submit(name));
    expect(add).toHaveBeenCalledWith("  River Rat  ", true, "winamax");
  });

  it.each([
    ["That is too long for a screen name", "That is too long for a screen name"],
    ["Could not save the screen name: disk full", "Could not save the screen name: disk full"],
    [new Error("boom"), "The account could not be added."],
  ])("shows the refusal %s", async (refusal, text) => {
    const { name, own } = form(vi.fn(() => Promise.reject(refusal)));
    fireEvent.change(name, { target: { value: "x" } });
    fireEvent.click(own);
    await act(async () => fireEvent.submit(name));
    expect(screen.getByRole("alert").textContent).toBe(text);
  });
});

describe("your accounts on a site", () => {
  it("confirms a removal and offers the names found", async () => {
    const add = vi.fn(async () => {});
    const remove = vi.fn();
    const { rerender } = render(
      <YourAccounts site="pokerstars" siteName="PokerStars" names={["Ann"]} found={["Bo"]} add={add} remove={remove} />,
    );
    await act(async () => screen.getByRole("button", { name: "Remove Ann" }).click());
    expect(screen.getByRole("group", { name: "Confirm removing the account" })).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "Remove" }).click());
    expect(remove).toHaveBeenCalledWith("Ann", "pokerstars");
    expect(screen.queryByRole("group")).toBeNull();
    expect(screen.getByText("Bo").tagName).toBe("STRONG");
    await act(async () => screen.getByRole("button", { name: "That’s me" }).click());
    expect(add).toHaveBeenCalledWith("Bo", true, "pokerstars");
    expect(screen.getByRole("button", { name: "Add another account" })).toBeTruthy();
    rerender(<YourAccounts site="pokerstars" siteName="PokerStars" names={[]} found={[]} add={add} remove={remove} />);
    expect(screen.getByRole("button", { name: "Add an account" })).toBeTruthy();
  });
});

describe("the account confirmation", () => {
  const siteOf = (name: string) => (name === "Wim" ? "winamax" : null);

  it("confirms the first name found, or one chosen from the others, on its site", async () => {
    let finish: () => void = () => {};
    const add = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<AccountConfirmation suggestions={["Ann", "Wim"]} siteOf={siteOf} add={add} />);
    expect(screen.getByText("Ann").tagName).toBe("STRONG");
    await act(async () => screen.getByRole("button", { name: "That’s me" }).click());
    expect(add).toHaveBeenLastCalledWith("Ann", true, null);
    expect(screen.getByRole("button", { name: "Reading your hands…" })).toHaveProperty("disabled", true);
    await act(async () => finish());
    const others = screen.getByRole("combobox", { name: "No, I’m one of these:" });
    expect([...others.querySelectorAll("option")].map((option) => option.textContent)).toEqual(["Choose…", "Wim", "Another name…"]);
    await act(async () => fireEvent.change(others, { target: { value: "Wim" } }));
    expect(add).toHaveBeenLastCalledWith("Wim", true, "winamax");
  });

  it("leads to the form for another name, and shows a refusal", async () => {
    const add = vi.fn(() => Promise.reject("That is too long for a screen name"));
    const { rerender } = render(<AccountConfirmation suggestions={["Ann"]} siteOf={siteOf} add={add} />);
    await act(async () => screen.getByRole("button", { name: "That’s me" }).click());
    expect(screen.getByRole("alert").textContent).toBe("That is too long for a screen name");
    await act(async () => screen.getByRole("button", { name: "No, another name" }).click());
    expect(screen.getByLabelText("Screen name, exactly as the poker site shows it")).toBeTruthy();
    rerender(<AccountConfirmation suggestions={[]} siteOf={siteOf} add={add} />);
    expect(screen.queryByTestId("account-confirmation")).toBeNull();
  });
});

describe("account notices", () => {
  const base = {
    detectedSites: ["pokerstars", "winamax"] as const,
    foundBySite: { pokerstars: ["A", "B"], winamax: ["W"] },
    unreadSites: [] as const,
    screenNames: [] as string[],
    accountSites: {},
    dismissed: [] as string[],
  };

  it("comes back when a new name is found", () => {
    const dismissed = dismissNotice([], "pokerstars\nA\nB");
    expect(readDismissedNotices()).toEqual(["pokerstars\nA\nB"]);
    expect(accountNotices({ ...base, dismissed }).map((notice) => notice.site)).toEqual(["winamax"]);
    const found = { ...base.foundBySite, pokerstars: ["A", "B", "C"] };
    expect(accountNotices({ ...base, foundBySite: found, dismissed }).map((notice) => notice.key)).toEqual([
      "pokerstars\nA\nB\nC",
      "winamax\nW",
    ]);
  });

  it("leaves out unread sites and sites with a name on them", () => {
    expect(accountNotices({ ...base, unreadSites: ["winamax"] }).map((notice) => notice.site)).toEqual(["pokerstars"]);
    expect(accountNotices({ ...base, screenNames: ["Z"], accountSites: { Z: ["winamax"] } }).map((notice) => notice.site)).toEqual([
      "pokerstars",
    ]);
    expect(accountNotices({ ...base, screenNames: ["Z"] })).toEqual([]);
  });

  it("reads a damaged list as none", () => {
    window.localStorage.setItem("tarsk-hud.accountNoticesDismissed", "{not json");
    expect(readDismissedNotices()).toEqual([]);
    window.localStorage.setItem("tarsk-hud.accountNoticesDismissed", JSON.stringify(["a", 3, "b"]));
    expect(readDismissedNotices()).toEqual(["a", "b"]);
  });
});

describe("the account commands in a browser", () => {
  it("narrows a name without sites when it is removed from one, and refuses what the back end refuses", async () => {
    changeBrowserSettings((settings) => Object.assign(settings, defaultSettings()));
    await addScreenName("Ann", true, null);
    const after = await removeScreenName("Ann", "winamax");
    expect(after.accountSites).toEqual({ Ann: ["pokerstars", "partypoker"] });
    await expect(addScreenName("Bo", false, null)).rejects.toBe("Only your own accounts can be added: confirm that this one is yours");
    await expect(addScreenName("a\tb", true, null)).rejects.toBe("A screen name cannot hold line breaks or tabs");
    await expect(addScreenName("x".repeat(65), true, null)).rejects.toBe("That is too long for a screen name");
    const last = await removeScreenName("Ann", "pokerstars").then(() => removeScreenName("Ann", "partypoker"));
    expect(last.screenNames).toEqual([]);
    expect(last.removedScreenNames).toEqual(["Ann"]);
    expect(last.accountSites).toEqual({});
  });
});
