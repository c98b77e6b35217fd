import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { FrameProvider, type FrameApi } from "../../frame/FrameContext";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { TableLayoutPage } from "./TableLayoutPage";

describe("the table layout page", () => {
  let fake: FakeBridge;
  beforeEach(() => {
    fake = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it("saves a changed seat with the unchanged places first", async () => {
    const settings = defaultSettings();
    settings.overlay.positions = { pokerstars: { "6": { "1": { x: 0.2, y: 0.3 } } } };
    fake.answer("get_settings", () => settings);
    fake.answer("place_panels", () => settings);
    fake.answer("set_hero_seat", () => settings);
    const frame = { overlay: settings.overlay, navigate: () => {} } as unknown as FrameApi;
    render(
      <FrameProvider value={frame}>
        <TableLayoutPage />
      </FrameProvider>,
    );
    expect(screen.getByText("1 panel moved", { exact: false })).toBeTruthy();
    fireEvent.change(screen.getByRole("combobox", { name: "Where you sit" }), { target: { value: "2" } });
    expect(screen.getByRole("status").textContent).toContain("Not saved yet");
    fireEvent.click(screen.getByRole("button", { name: "Save layout" }));
    await waitFor(() => expect(fake.calls.map((call) => call.command)).toContain("set_hero_seat"));
    const saved = fake.calls.filter((call) => ["place_panels", "set_hero_seat"].includes(call.command));
    expect(saved).toEqual([
      { command: "place_panels", args: { site: "pokerstars", tableSize: 6, positions: { "1": { x: 0.2, y: 0.3 } } } },
      { command: "set_hero_seat", args: { site: "pokerstars", tableSize: 6, seat: 2 } },
    ]);
  });
});
