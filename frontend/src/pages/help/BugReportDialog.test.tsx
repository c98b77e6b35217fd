import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { BugReportDialog } from "./BugReportDialog";
import { mailtoAddress, type Outcome } from "./bugReport";

function renderDialog(onSend: (text: string) => Promise<Outcome>) {
  const onOpenSettings = vi.fn();
  const onClose = vi.fn();
  const view = render(<BugReportDialog open version="0.7.4" onClose={onClose} onSend={onSend} onOpenSettings={onOpenSettings} />);
  const field = () => screen.getByRole("textbox");
  const send = () => screen.getByRole("button", { name: /Send report|Try again/ });
  return { view, field, send, onOpenSettings, onClose };
}

describe("the bug report dialog", () => {
  it("sends only ten characters or more, blanks not counted", () => {
    const { field, send } = renderDialog(async () => "sent");
    fireEvent.change(field(), { target: { value: "  123456789  " } });
    expect(send()).toHaveProperty("disabled", true);
    fireEvent.change(field(), { target: { value: "1234567890" } });
    expect(send()).toHaveProperty("disabled", false);
  });

  it("offers Settings and the e-mail when reports are off", async () => {
    const onSend = vi.fn(async () => "reportsOff" as const);
    const { field, send, onOpenSettings } = renderDialog(onSend);
    fireEvent.change(field(), { target: { value: "  The HUD froze at once  " } });
    await act(async () => fireEvent.click(send()));
    expect(onSend).toHaveBeenCalledWith("The HUD froze at once");
    expect(screen.getByRole("alert").textContent).toContain("Anonymous error reports are off");
    expect(send().textContent).toContain("Send report");
    expect(screen.getByText("E-mail instead").getAttribute("href")).toBe(mailtoAddress("The HUD froze at once", "0.7.4"));
    fireEvent.click(screen.getByRole("button", { name: "Open Settings" }));
    expect(onOpenSettings).toHaveBeenCalled();
  });

  it("ignores the answer of a request cancelled while it was sending", async () => {
    let answerFirst: (outcome: Outcome) => void = () => {};
    const onSend = vi.fn(() => new Promise<Outcome>((resolve) => (answerFirst = resolve)));
    const { field, send } = renderDialog(onSend);
    fireEvent.change(field(), { target: { value: "It stopped following my table" } });
    fireEvent.click(send());
    expect(screen.getByText("Sending…")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await act(async () => answerFirst("sent"));
    expect(screen.queryByText("Thank you")).toBeNull();
    expect(field()).toHaveProperty("value", "It stopped following my table");
  });

  it("writes the e-mail with the version", () => {
    expect(decodeURIComponent(mailtoAddress(" It broke ", null).split("body=")[1])).toBe("It broke\n\n—\nTarsk HUD (version unknown)");
    expect(mailtoAddress("x", "0.7.4")).toContain("?subject=Tarsk%20HUD%3A%20bug%20report&body=");
  });
});
