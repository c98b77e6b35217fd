import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { FrameProvider, type FrameApi } from "../../frame/FrameContext";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import type { SiteId } from "../../frame/settings";
import { layoutSites, TableLayoutPage } from "./TableLayoutPage";
import type { SiteCheck } from "../../frame/frameShapes";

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

  function renderWith(frameChange: Partial<FrameApi>, overlayChange: Partial<ReturnType<typeof defaultSettings>["overlay"]> = {}) {
    const settings = defaultSettings();
    Object.assign(settings.overlay, overlayChange);
    fake.answer("get_settings", () => settings);
    const frame = { overlay: settings.overlay, navigate: () => {}, siteChecks: [], ...frameChange } as unknown as FrameApi;
    render(
      <FrameProvider value={frame}>
        <TableLayoutPage />
      </FrameProvider>,
    );
  }

  it("offers the detected sites, notes that PokerStars waits for approval and draws the table in the chosen style", () => {
    renderWith({ siteChecks: [{ site: "winamax", status: "ok", handHistory: "ok" }, { site: "pokerstars", status: "ok", handHistory: "actionNeeded" }] });
    const site = screen.getByRole("combobox", { name: "Poker site" }) as HTMLSelectElement;
    expect([...site.options].map((option) => option.value)).toEqual(["pokerstars", "winamax"]);
    expect(screen.getByTestId("pokerstars-notice")).toBeTruthy();
    fireEvent.change(site, { target: { value: "winamax" } });
    expect(screen.queryByTestId("pokerstars-notice")).toBeNull();
    expect(screen.getByTestId("layout-preview").getAttribute("data-table-style")).toBe("felt");
    fireEvent.change(screen.getByRole("combobox", { name: "Table" }), { target: { value: "outline" } });
    expect(screen.getByTestId("layout-preview").getAttribute("data-table-style")).toBe("outline");
  });

  it("has no approval notice while PokerStars tables are being tested", () => {
    renderWith({}, { pokerstarsTesting: true });
    expect(screen.queryByTestId("pokerstars-notice")).toBeNull();
  });
});

describe("the sites of the table layout", () => {
  const check = (site: SiteId, status: "ok" | "actionNeeded", handHistory: "ok" | "actionNeeded" = "actionNeeded") => ({ site, status, handHistory });
  it.each<[string, SiteCheck[], SiteId[]]>([
    ["none found: PokerStars", [], ["pokerstars"]],
    ["still checking: PokerStars", [{ site: "winamax", status: "checking", handHistory: "checking" }], ["pokerstars"]],
    ["Winamax alone", [check("winamax", "ok"), check("pokerstars", "actionNeeded")], ["winamax"]],
    ["a hand-history folder is enough", [check("winamax", "actionNeeded", "ok")], ["winamax"]],
    ["both, in the fixed order", [check("winamax", "ok"), check("pokerstars", "ok")], ["pokerstars", "winamax"]],
    ["sites without a HUD are left out", [check("partypoker", "ok"), check("ggpoker", "ok")], ["pokerstars"]],
  ])("%s", (_, checks, expected) => {
    expect(layoutSites(checks)).toEqual(expected);
  });
});
