import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { sampleCounters, SAMPLE_PLAYER } from "../../hud/catalogue";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { crowded, nextCompactSwitch, panelsOf, readOverlayState, type OverlayState } from "./overlayLogic";
import { OverlayPage } from "./OverlayPage";

const counters = sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets);

function stateOf(change: Partial<OverlayState> = {}): OverlayState {
  return {
    site: "pokerstars",
    table: "Keid III",
    tableSize: 6,
    heroSeat: 3,
    heroScreenSeat: 2,
    clientHeroScreenSeat: null,
    seats: [
      { seat: 1, player: "river_rat_88", counters },
      { seat: 3, player: "Hero", counters },
      { seat: 5, player: "guest4471", counters: null },
    ],
    positions: {},
    panelSize: "m",
    barAt: null,
    tableOnlyPositions: false,
    hud: null,
    waiting: false,
    simulated: false,
    lab: false,
    ...change,
  };
}

describe("the panels of a state", () => {
  it("draw seats 1..size only, one per screen place, turned so the hero sits where chosen", () => {
    const state = stateOf({
      seats: [
        { seat: 0, player: "zero", counters },
        { seat: 7, player: "seven", counters },
        { seat: 1.5, player: "half", counters },
        { seat: 3, player: "Hero", counters },
        { seat: 1, player: "one", counters },
        { seat: 1, player: "again", counters },
      ],
    });
    const panels = panelsOf(state, "pokerstars");
    expect(panels.map((panel) => [panel.place, panel.player.name, panel.hero])).toEqual([
      [0, "one", false],
      [2, "Hero", true],
    ]);
    expect(panels[1].player.stats.vpip).toEqual(counters.vpip);
  });

  it("put the hero at the bottom on Winamax whatever is stored", () => {
    const state = stateOf({ site: "winamax", tableSize: 9, heroSeat: 1, heroScreenSeat: 0, seats: [{ seat: 1, player: "Hero", counters }] });
    expect(panelsOf(state, "winamax")[0].place).toBe(4);
  });

  it("read a state leniently and refuse what is not one", () => {
    expect(readOverlayState({ tableSize: 6 })).toBeNull();
    const read = readOverlayState({ ...stateOf(), positions: { "0": { x: 0.2, y: 0.3 }, "1": { x: 3, y: 0 } }, panelSize: "huge" });
    expect(read?.positions).toEqual({ "0": { x: 0.2, y: 0.3 } });
    expect(read?.panelSize).toBe("m");
  });
});

describe("the compact switch on crowded tables", () => {
  it("turns on at a crowded Winamax table, stays while narrow and never comes back once reverted", () => {
    expect(crowded("winamax", 9, 6, 1100)).toBe(true);
    expect(crowded("winamax", 9, 4, 1100)).toBe(false);
    expect(crowded("pokerstars", 9, 6, 1100)).toBe(false);
    let current = { swapped: false, reverted: false, noticed: false };
    current = nextCompactSwitch(current, true, true, 1100);
    expect(current.swapped).toBe(true);
    expect(nextCompactSwitch(current, true, false, 1150).swapped).toBe(true);
    expect(nextCompactSwitch(current, true, false, 1200).swapped).toBe(false);
    const reverted = { ...current, swapped: false, reverted: true };
    expect(nextCompactSwitch(reverted, true, true, 1100).swapped).toBe(false);
  });
});

describe("the overlay page", () => {
  let fake: FakeBridge;
  beforeEach(() => {
    fake = installFakeBridge({ label: "overlay-1" });
  });
  afterEach(removeFakeBridge);

  const commands = (name: string) => fake.calls.filter((call) => call.command === name).map((call) => call.args);

  async function shown(state: OverlayState) {
    fake.answer("overlay_state", () => state);
    render(<OverlayPage />);
    await screen.findByTestId("hud-bar");
  }

  it("keeps a state that arrived as an event before the answer of overlay_state", async () => {
    let answer: (value: unknown) => void = () => {};
    fake.answer("overlay_state", () => new Promise((resolve) => (answer = resolve)));
    render(<OverlayPage />);
    await waitFor(() => expect(commands("overlay_state")).toHaveLength(1));
    act(() => fake.emit("overlay:state", stateOf({ table: "From the event", tableSize: 9 }), "overlay-1"));
    await act(async () => answer(stateOf({ tableSize: 2 })));
    expect(screen.getByTestId("hud-bar").textContent).toContain("9-max");
  });

  it("draws the state handed at boot before overlay_state answers, and takes a newer answer", async () => {
    let answer: (value: unknown) => void = () => {};
    fake.answer("overlay_state", () => new Promise((resolve) => (answer = resolve)));
    render(<OverlayPage initialState={stateOf()} />);
    expect(document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]')).toHaveLength(3);
    await waitFor(() => expect(commands("overlay_panels").length).toBeGreaterThan(0));
    const reports = commands("overlay_panels").length;
    await waitFor(() => expect(commands("overlay_state")).toHaveLength(1));
    // The same state again changes nothing: no new report of the panels.
    await act(async () => answer(stateOf()));
    expect(commands("overlay_panels")).toHaveLength(reports);
    fake.answer("overlay_state", () => stateOf({ tableSize: 9 }));
    act(() => fake.emit("overlay:state", stateOf({ tableSize: 9 }), "overlay-1"));
    expect(screen.getByTestId("hud-bar").textContent).toContain("9-max");
  });

  it("draws a panel per seat and says where the panels are", async () => {
    await shown(stateOf());
    expect(document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]')).toHaveLength(3);
    await waitFor(() => expect(commands("overlay_panels").length).toBeGreaterThan(0));
    const sent = commands("overlay_panels").at(-1)!.panels as unknown[];
    expect(sent).toHaveLength(4); // three panels and the bar
  });

  it("draws Around the seat panels mirrored on the right of the table and reports each of their windows", async () => {
    await shown(stateOf({ hud: { format: "seatTarsk" } }));
    const seat = (place: number) => document.querySelector(`[data-place="${place}"] [data-seat-step]`)!;
    // Place 0 is the top right seat of a 6-seat PokerStars table, 2 the bottom one, 4 the top left one.
    expect(seat(0).hasAttribute("data-mirrored")).toBe(true);
    expect(seat(2).hasAttribute("data-mirrored")).toBe(false);
    expect(seat(4).hasAttribute("data-mirrored")).toBe(false);
    expect(document.querySelectorAll('[data-place="0"] [data-seat-window]')).toHaveLength(3);
    await waitFor(() => expect(commands("overlay_panels").length).toBeGreaterThan(0));
    expect(commands("overlay_panels").at(-1)!.panels as unknown[]).toHaveLength(10); // three windows a panel and the bar
  });

  it("hides the panels, the bar and its card where a window covers them, and shows them again when the cover goes", async () => {
    await shown(stateOf());
    fireEvent.pointerUp(screen.getByTestId("hud-bar"), { button: 0, pointerId: 9 });
    const panel = () => document.querySelector('[data-place="2"]')!;
    const rect = { left: 0, top: 0, width: 5000, height: 5000 };
    act(() => fake.emit("overlay:covered", [rect], "overlay-1"));
    expect(panel().className).toContain("invisible");
    expect(screen.getByTestId("hud-bar").className).toContain("invisible");
    expect(screen.getByTestId("table-card").className).toContain("invisible");
    act(() => fake.emit("overlay:covered", [], "overlay-1"));
    expect(panel().className).not.toContain("invisible");
    expect(screen.getByTestId("hud-bar").className).not.toContain("invisible");
    expect(screen.getByTestId("table-card").className).not.toContain("invisible");
  });

  it("says how to drag where a panel is pressed and moved without the drag key, and opens no pop-up", async () => {
    await shown(stateOf());
    const panel = document.querySelector('[data-place="0"]')!;
    expect(fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 })).toBe(true);
    fireEvent.pointerMove(panel, { clientX: 130, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 130, clientY: 100, pointerId: 1 });
    expect(screen.getByTestId("panel-hint").textContent).toContain("Hold Control and drag to move a panel.");
    expect(screen.queryByTestId("player-popup")).toBeNull();
    expect(commands("overlay_dragging")).toEqual([]);
    // The hint is a place that takes the mouse, so its buttons can be clicked.
    await waitFor(() => expect(commands("overlay_panels").at(-1)!.panels as unknown[]).toHaveLength(5));
    // With the key held a panel moves, and the hint goes.
    const other = document.querySelector('[data-place="4"]')!;
    // A press that starts a drag is kept from the browser (no text selection or drag-and-drop, which would take
    // the mouse from the page); a plain press is not.
    expect(fireEvent.pointerDown(other, { button: 0, ctrlKey: true, clientX: 100, clientY: 100, pointerId: 2 })).toBe(false);
    fireEvent.pointerMove(other, { ctrlKey: true, clientX: 150, clientY: 120, pointerId: 2 });
    fireEvent.pointerUp(other, { button: 0, ctrlKey: true, clientX: 150, clientY: 120, pointerId: 2 });
    expect(commands("overlay_panel_dropped")).toHaveLength(1);
    expect(screen.queryByTestId("panel-hint")).toBeNull();
  });

  it("treats a press that travels 2 pixels as a click, and drops a dragged panel where it is let go", async () => {
    await shown(stateOf({ hud: { dragKey: "none" } }));
    const panel = document.querySelector('[data-place="0"]')!;
    fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(panel, { clientX: 102, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 102, clientY: 100, pointerId: 1 });
    expect(commands("overlay_panel_dropped")).toEqual([]);
    expect(screen.getByTestId("player-popup").textContent).toContain("river_rat_88");

    fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 2 });
    fireEvent.pointerMove(panel, { clientX: 150, clientY: 120, pointerId: 2 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 150, clientY: 120, pointerId: 2 });
    expect(commands("overlay_panel_dropped")).toHaveLength(1);
    expect(commands("overlay_panel_dropped")[0].seat).toBe(0);
    expect(commands("overlay_dragging")).toEqual([{ dragging: true }, { dragging: false }]);
  });

  it("keeps drops to itself while places are not remembered, and sends them when remembering is turned on", async () => {
    await shown(stateOf({ hud: { dragKey: "none" }, tableOnlyPositions: true }));
    const panel = document.querySelector('[data-place="0"]')!;
    fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(panel, { clientX: 160, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 160, clientY: 100, pointerId: 1 });
    expect(commands("overlay_panel_dropped")).toEqual([]);
    // The page says so where the panel was put, and offers to remember it.
    expect(screen.getByTestId("panel-hint").textContent).toContain("Moved at this table only.");
    fireEvent.click(screen.getByRole("button", { name: "Remember it at every 6-max table" }));
    expect(commands("overlay_table_only_positions")).toEqual([{ on: false }]);
    expect(commands("overlay_panel_dropped")).toHaveLength(1);
    expect(screen.queryByTestId("panel-hint")).toBeNull();
  });

  it("keeps drops to itself until the table card's switch remembers them", async () => {
    await shown(stateOf({ hud: { dragKey: "none" }, tableOnlyPositions: true }));
    const panel = document.querySelector('[data-place="0"]')!;
    fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(panel, { clientX: 160, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 160, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(screen.getByTestId("hud-bar"), { button: 0, pointerId: 9 });
    fireEvent.click(screen.getByRole("switch", { name: "Remember panels location" }));
    expect(commands("overlay_table_only_positions")).toEqual([{ on: false }]);
    expect(commands("overlay_panel_dropped")).toHaveLength(1);
  });

  it("shows a note's first 280 characters on its mark, and opens the note card from it", async () => {
    const long = "x".repeat(279) + "yz";
    fake.answer("get_player_notes", () => ({ "pokerstars/river_rat_88": { note: long, updatedAt: "2026-03-04T10:00:00Z" } }));
    await shown(stateOf());
    const marks = () => document.querySelectorAll('[data-place="0"] [data-note-mark]');
    await waitFor(() => expect(marks()[0].getAttribute("data-note-mark")).toBe("written"));
    vi.useFakeTimers();
    try {
      fireEvent.pointerEnter(marks()[0].parentElement!, { pointerType: "mouse" });
      fireEvent.pointerOver(marks()[0], { pointerType: "mouse" });
      await act(async () => vi.advanceTimersByTime(200));
    } finally {
      vi.useRealTimers();
    }
    const tip = screen.getByTestId("note-tip");
    expect(tip.textContent).toBe(`Your note${"x".repeat(279)}y…Click to open it`);

    const mark = document.querySelector('[data-place="4"] [data-note-mark]')!;
    fireEvent.pointerDown(mark, { button: 0, clientX: 10, clientY: 10, pointerId: 3 });
    fireEvent.pointerUp(mark, { button: 0, clientX: 10, clientY: 10, pointerId: 3 });
    const card = await screen.findByTestId("note-card");
    expect(card.getAttribute("aria-label")).toBe("Your note on guest4471");
    expect((card.parentElement as HTMLElement).style.width).toBe("256px");
    await waitFor(() => expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Your note on guest4471" })));
  });

  it("saves the classic pop-up's note with its button, and keeps the button off while nothing changed", async () => {
    fake.answer("set_player_note", (args) => ({ note: (args as { note: string }).note, updatedAt: "2026-03-04T10:00:00Z" }));
    await shown(stateOf({ hud: { popupTemplate: "classic" } }));
    const panel = document.querySelector('[data-place="0"]')!;
    fireEvent.pointerDown(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 });
    fireEvent.pointerUp(panel, { button: 0, clientX: 100, clientY: 100, pointerId: 1 });
    expect(screen.getAllByRole("tab").map((tab) => tab.textContent)).toEqual(["Stats", "Notes"]);
    fireEvent.click(screen.getByRole("tab", { name: "Notes" }));
    const save = screen.getByRole("button", { name: "Save note" }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "  Calls light  " } });
    expect(save.disabled).toBe(false);
    fireEvent.click(save);
    await waitFor(() => expect(commands("set_player_note")).toEqual([{ site: "pokerstars", player: "river_rat_88", note: "  Calls light  " }]));
    await screen.findByText("Saved");
    expect(screen.getByRole("tab", { name: "Notes ✎" })).toBeDefined();
  });

  it("opens no card from the eye button, and none while waiting", async () => {
    await shown(stateOf());
    fireEvent.click(screen.getByRole("button", { name: "Hide the HUD at this table" }));
    expect(screen.queryByTestId("table-card")).toBeNull();
    expect(document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]')).toHaveLength(0);
    act(() => fake.emit("overlay:state", stateOf({ waiting: true, seats: [] }), "overlay-1"));
    expect(screen.getByTestId("hud-bar").textContent).toContain("HUD will start after your first hand");
    fireEvent.pointerUp(screen.getByTestId("hud-bar"), { button: 0, pointerId: 3 });
    expect(screen.queryByTestId("table-card")).toBeNull();
  });

  it("snaps a dragged width to the measured stops and sends it in em", async () => {
    // Off-screen panels measure 40 pixels plus 30 a column (jsdom lays nothing out).
    const measure = vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
      const columns = Number(this.getAttribute("data-per-row") ?? 0);
      return { x: 0, y: 0, left: 0, top: 0, right: 0, bottom: 0, width: columns > 0 ? 40 + 30 * columns : 0, height: 0, toJSON: () => ({}) } as DOMRect;
    });
    try {
      await shown(stateOf());
      const edge = document.querySelector('[data-place="0"] [data-width-edge]')!;
      // Six statistics: stops at 2 columns (100 px, 3 rows), 3 (130 px, 2 rows) and 6 (220 px, 1 row); 3 columns by default.
      expect(edge.getAttribute("aria-valuetext")).toBe("2 rows");
      fireEvent.pointerDown(edge, { button: 0, clientX: 100, clientY: 10, pointerId: 4 });
      fireEvent.pointerMove(edge, { clientX: 120, clientY: 10, pointerId: 4 });
      // Twice 20 pixels of travel is 170 pixels: still the 130-pixel stop.
      expect(edge.getAttribute("aria-valuetext")).toBe("2 rows");
      fireEvent.pointerMove(edge, { clientX: 150, clientY: 10, pointerId: 4 });
      expect(edge.getAttribute("aria-valuetext")).toBe("1 row");
      fireEvent.pointerUp(edge, { button: 0, clientX: 150, clientY: 10, pointerId: 4 });
      expect(commands("overlay_hud_width")).toEqual([{ format: "extended", width: 13.75 }]);
      expect(commands("overlay_dragging")).toEqual([{ dragging: true }, { dragging: false }]);
      // Back to where it started: nothing to keep.
      fireEvent.pointerDown(edge, { button: 0, clientX: 100, clientY: 10, pointerId: 5 });
      fireEvent.pointerMove(edge, { clientX: 101, clientY: 10, pointerId: 5 });
      fireEvent.pointerUp(edge, { button: 0, clientX: 101, clientY: 10, pointerId: 5 });
      expect(commands("overlay_hud_width")).toHaveLength(1);
    } finally {
      measure.mockRestore();
    }
  });
});
