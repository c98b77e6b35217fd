import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SUPPORT_EMAIL } from "../../frame/website";
import { HelpCards } from "./HelpCards";

function renderCards(props: Partial<Parameters<typeof HelpCards>[0]> = {}) {
  const handlers = { onReport: vi.fn(), onIdeas: vi.fn() };
  render(<HelpCards version="1.2.3" {...handlers} {...props} />);
  return handlers;
}

describe("the contact card", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const copyButton = () => screen.getByRole("button", { name: new RegExp(SUPPORT_EMAIL.replace(".", "\\.")) });

  it("copies the address and says so for a moment", async () => {
    const copyText = vi.fn(async () => true);
    renderCards({ copyText });
    await act(async () => fireEvent.click(copyButton()));
    expect(copyText).toHaveBeenCalledWith(SUPPORT_EMAIL);
    expect(copyButton().textContent).toContain("Copied");
    await act(async () => vi.advanceTimersByTime(1499));
    expect(copyButton().textContent).toContain("Copied");
    await act(async () => vi.advanceTimersByTime(1));
    expect(copyButton().textContent).not.toContain("Copied");
    expect(copyButton().getAttribute("title")).toBe("Copy the address");
  });

  it("keeps a second copy's check mark for its own full time", async () => {
    renderCards({ copyText: async () => true });
    await act(async () => fireEvent.click(copyButton()));
    await act(async () => vi.advanceTimersByTime(1000));
    await act(async () => fireEvent.click(copyButton()));
    await act(async () => vi.advanceTimersByTime(1000));
    expect(copyButton().textContent).toContain("Copied");
  });

  it("says nothing when the copy failed", async () => {
    renderCards({ copyText: async () => false });
    await act(async () => fireEvent.click(copyButton()));
    expect(copyButton().textContent).not.toContain("Copied");
  });

  it("shows the address as plain text without a clipboard", () => {
    renderCards();
    expect(screen.queryByRole("button", { name: /tarsk/ })).toBeNull();
    expect(screen.getByText(SUPPORT_EMAIL).className).toContain("select-all");
  });
});

describe("the bug card", () => {
  it.each([
    ["without the board", false, "Tell us what went wrong."],
    ["with the board", true, "Others can say they see it too"],
  ])("%s", (_, board, detail) => {
    const reportBugOnBoard = vi.fn();
    const { onReport } = renderCards(board ? { reportBugOnBoard } : {});
    const card = screen.getByRole("button", { name: /Report a bug/ });
    expect(card.textContent).toContain(detail);
    fireEvent.click(card);
    expect(onReport).toHaveBeenCalledTimes(board ? 0 : 1);
    expect(reportBugOnBoard).toHaveBeenCalledTimes(board ? 1 : 0);
  });
});
