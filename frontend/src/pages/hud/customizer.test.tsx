import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultLook, readHudLook, type HudLook } from "../../hud/look";
import { createLookStore } from "../../hud/lookStore";
import { Customizer, type CustomizerState } from "./Customizer";
import { Previews } from "./CustomizeHudPage";
import { applyThresholds, followBandsSize, thresholdSample, toggleStat, setSlot, editedStats } from "./customizerLogic";

describe("saving the look", () => {
  afterEach(() => vi.useRealTimers());

  it("sends two quick changes as one, and a waiting change at once when asked", async () => {
    vi.useFakeTimers();
    const save = vi.fn(async () => null);
    const store = createLookStore(null, save);
    store.change({ ...defaultLook(), fontSize: 12 });
    vi.advanceTimersByTime(200);
    store.change({ ...defaultLook(), fontSize: 13 });
    vi.advanceTimersByTime(299);
    expect(save).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(save).toHaveBeenCalledOnce();
    expect((save.mock.calls[0] as unknown as [HudLook])[0].fontSize).toBe(13);

    store.change({ ...defaultLook(), fontSize: 15 });
    await store.flush();
    expect(save).toHaveBeenCalledTimes(2);
  });

  it("takes a look saved elsewhere, in the HUD window only while nothing waits", () => {
    vi.useFakeTimers();
    const store = createLookStore({ fontSize: 12 }, async () => null);
    store.change({ ...store.get(), fontSize: 13 });
    store.replace({ fontSize: 16 }, true);
    expect(store.get().fontSize).toBe(13);
    vi.advanceTimersByTime(300);
    store.replace({ fontSize: 16 }, true);
    expect(store.get().fontSize).toBe(16);
  });
});

describe("the customiser's rules", () => {
  it("refuses thresholds that are not two numbers, the first lower, and forgets an override set back to the built-in pair", () => {
    const look = defaultLook();
    expect(applyThresholds(look, "vpip", 6, 30, 20)).toEqual({ kind: "invalid", top: 100 });
    expect(applyThresholds(look, "af", 6, 1, 25)).toEqual({ kind: "invalid", top: 20 });
    const stored = applyThresholds(look, "vpip", 9, 10, 30);
    expect(stored.kind).toBe("stored");
    const withOwn = (stored as { look: HudLook }).look;
    expect(withOwn.statBandsBySize).toEqual({ "9": { vpip: [10, 30] } });
    const back = applyThresholds(withOwn, "vpip", 9, 14, 20);
    expect((back as { look: HudLook }).look.statBandsBySize).toEqual({});
    expect(applyThresholds(look, "vpip", 9, 14, 20)).toEqual({ kind: "unchanged" });
  });

  it("moves the edited tables along with the thresholds size", () => {
    expect(followBandsSize("sixMax", 9)).toEqual({ forTables: "fullRing", moved: true });
    expect(followBandsSize("sixMax", 5)).toEqual({ forTables: "sixMax", moved: false });
    expect(followBandsSize("all", 9)).toEqual({ forTables: "all", moved: false });
  });

  it("edits a table class's own statistics, made from the current ones, and empties a slot a turned-on statistic held", () => {
    let look = setSlot(defaultLook(), "all", 0, "wwsf");
    look = toggleStat(look, "fullRing", "wwsf", true);
    expect(editedStats(look, "fullRing")).toEqual({ visibleStats: [...defaultLook().visibleStats, "wwsf"], customStats: [null, null, null] });
    expect(look.customStats).toEqual(["wwsf", null, null]);
  });

  it("builds sample players from the bands of the table size", () => {
    const fish = thresholdSample("fish", 6);
    // VPIP 20 + 3 × 8 = 44 over 100 hands.
    expect(fish.vpip).toEqual({ count: 44, total: 100 });
    expect(thresholdSample("nit", 6).fourBet).toEqual({ count: 0, total: 3 });
  });
});

function Harness({ initial }: { initial: HudLook }) {
  const [look, setLook] = useState(initial);
  const [state, setState] = useState<CustomizerState>({ forTables: "sixMax", bandsSize: 6 });
  return (
    <>
      <Customizer look={look} onChange={setLook} state={state} onState={setState} />
      <output data-testid="look">{JSON.stringify(look)}</output>
    </>
  );
}

describe("the customiser", () => {
  it("never offers the seat format, even when the look uses it", () => {
    render(<Harness initial={readHudLook({ format: "seatTarsk" })} />);
    const picker = screen.getByRole("combobox", { name: "Format" }) as HTMLSelectElement;
    const values = [...picker.querySelectorAll("optgroup option")].map((option) => (option as HTMLOptionElement).value);
    expect(values).not.toContain("seatTarsk");
    expect(values).toContain("extended");
  });

  it("switches the tables to full ring with a notice when the thresholds size becomes 9, and keeps invalid thresholds out", () => {
    render(<Harness initial={defaultLook()} />);
    fireEvent.click(screen.getByRole("button", { name: /Color thresholds/ }));
    fireEvent.change(screen.getByRole("combobox", { name: "Table size" }), { target: { value: "9" } });
    expect(screen.getByText("The stats above now change for full ring tables only.")).toBeTruthy();
    expect(screen.getByRole("radio", { name: /Full ring/ }).getAttribute("aria-checked")).toBe("true");

    const low = screen.getByRole("textbox", { name: "VPIP: lower threshold" });
    const high = screen.getByRole("textbox", { name: "VPIP: upper threshold" });
    act(() => {
      fireEvent.change(low, { target: { value: "30" } });
      fireEvent.change(high, { target: { value: "20" } });
    });
    fireEvent.blur(high);
    expect(screen.getByText("Two numbers from 0 to 100, the first lower.")).toBeTruthy();
    expect(JSON.parse(screen.getByTestId("look").textContent!).statBandsBySize).toEqual({});
  });

  it("sets a text colour and takes it back to the usual one", () => {
    render(<Harness initial={defaultLook()} />);
    fireEvent.click(screen.getByRole("button", { name: /^Text/ }));
    const names = within(screen.getByTestId("text-color-nameColor"));
    fireEvent.click(names.getByRole("radio", { name: "Yellow" }));
    expect(JSON.parse(screen.getByTestId("look").textContent!).nameColor).toBe("#fffb00");
    fireEvent.click(names.getByRole("button", { name: "Usual" }));
    expect(JSON.parse(screen.getByTestId("look").textContent!).nameColor).toBeUndefined();
    // The other two stay usual.
    expect(JSON.parse(screen.getByTestId("look").textContent!).labelColor).toBeUndefined();
  });
});

function PreviewHarness({ initial, popup = false }: { initial: HudLook; popup?: boolean }) {
  const [look, setLook] = useState(initial);
  return (
    <>
      <Previews look={look} onChange={setLook} forTables="all" bandsSize={6} popup={popup} />
      <output data-testid="look">{JSON.stringify(look)}</output>
    </>
  );
}

describe("the previews", () => {
  it("show the pop-up with sample showdowns tagged as the replayer's alone", () => {
    render(<PreviewHarness initial={defaultLook()} popup />);
    const showdowns = screen.getByTestId("popup-showdowns");
    const tag = within(showdowns).getByText("In the replayer only");
    expect(tag.getAttribute("title")).toBe("Sample hands. Over a live table there are no showdowns.");
    expect(within(showdowns).getAllByRole("listitem")).toHaveLength(3);
    expect(screen.getByText("Folds to a 3-bet unless deep. Calls down light with any pair.")).toBeTruthy();
  });

  it("step and drag the width through the format's stops and keep it in em", () => {
    // Off-screen panels measure 40 pixels plus 30 a column (jsdom lays nothing out).
    const measure = vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
      const columns = Number(this.getAttribute("data-per-row") ?? 0);
      return { x: 0, y: 0, left: 0, top: 0, right: 0, bottom: 0, width: columns > 0 ? 40 + 30 * columns : 0, height: 0, toJSON: () => ({}) } as DOMRect;
    });
    try {
      render(<PreviewHarness initial={defaultLook()} />);
      const widths = () => JSON.parse(screen.getByTestId("look").textContent!).widths;
      // Six statistics: 100 px (3 rows), 130 px (2 rows, the default) and 220 px (1 row); close up at twice the size.
      expect(screen.getByTestId("preview-hint").textContent).toBe("2 rows · 2× scale");
      fireEvent.click(screen.getByRole("button", { name: "Wider" }));
      expect(widths()).toEqual({ extended: 13.75 });
      expect(screen.getByTestId("preview-hint").textContent).toBe("1 row · 2× scale");
      fireEvent.keyDown(screen.getByTestId("width-handle"), { key: "ArrowLeft" });
      expect(widths()).toEqual({ extended: 8.125 });
      // Dragged 70 pixels left at twice the size: 130 − 35 = 95, below the narrowest stop.
      const handle = screen.getByTestId("width-handle");
      fireEvent.pointerDown(handle, { button: 0, clientX: 200, pointerId: 1 });
      fireEvent.pointerMove(handle, { clientX: 130, pointerId: 1 });
      fireEvent.pointerUp(handle, { pointerId: 1 });
      expect(widths()).toEqual({ extended: 6.25 });
      expect(screen.getByRole("button", { name: "Narrower" }).hasAttribute("disabled")).toBe(true);
    } finally {
      measure.mockRestore();
    }
  });
});

describe("the Customize HUD page", () => {
  it("shows the preview pop-up only while the pop-up section is open", async () => {
    const { CustomizeHudPage } = await import("./CustomizeHudPage");
    render(<CustomizeHudPage />);
    fireEvent.click(screen.getByRole("button", { name: /Player pop-up/ }));
    fireEvent.click(screen.getByRole("switch", { name: "Show it in the previews" }));
    expect(screen.getByTestId("preview-popup")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /Player pop-up/ }));
    expect(screen.queryByTestId("preview-popup")).toBeNull();
  });
});
