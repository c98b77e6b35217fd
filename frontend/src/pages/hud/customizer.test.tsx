import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultLook, readHudLook, type HudLook } from "../../hud/look";
import { createLookStore } from "../../hud/lookStore";
import { Customizer, type CustomizerState } from "./Customizer";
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
});
