import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { DatabaseProblemBanner } from "./DatabaseProblemBanner";

describe("the database problem's banner", () => {
  it.each([
    ["cannotWrite", "Tarsk HUD cannot save to its database", "Open data folder"],
    ["locked", "Another program is holding Tarsk HUD’s database", "Open data folder"],
    ["vanished", "Tarsk HUD’s database was deleted or moved", "Open data folder"],
    ["damaged", "Tarsk HUD’s database is damaged", "Open data folder"],
    ["couldNotOpen", "Tarsk HUD could not open its database", "Open log folder"],
  ])("names the problem %s and points to its folder", (kind, title, button) => {
    const openData = vi.fn(async () => null);
    const openLog = vi.fn(async () => null);
    render(<DatabaseProblemBanner problem={{ kind }} onOpenDataFolder={openData} onOpenLogFolder={openLog} />);
    expect(screen.getByRole("heading").textContent).toBe(title);
    fireEvent.click(screen.getByRole("button", { name: button }));
    expect(openData.mock.calls.length + openLog.mock.calls.length).toBe(1);
    expect(openData.mock.calls.length).toBe(button === "Open data folder" ? 1 : 0);
  });
});
