import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Onboarding } from "./Onboarding";
import { INTRO_CAPTIONS } from "./HudStep";

vi.mock("../theme", async (original) => {
  const real = await original<typeof import("../theme")>();
  return { ...real, setThemeMode: vi.fn() };
});
const theme = await import("../theme");

function renderOnboarding() {
  render(
    <Onboarding
      initialLook={undefined}
      siteChecks={[]}
      errorReports={false}
      setErrorReports={() => {}}
      discloseErrorReports={() => {}}
      onDone={() => {}}
    />,
  );
}

const shownParts = () =>
  [...document.querySelectorAll("[data-intro-part]")].filter((part) => part.hasAttribute("data-shown")).map((part) => Number(part.getAttribute("data-intro-part")));

function reduceMotion(on: boolean) {
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: on && query.includes("reduced-motion"), addEventListener() {}, removeEventListener() {} }));
}

describe("the first run's HUD step", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  const openHudStep = () => {
    renderOnboarding();
    fireEvent.click(screen.getByRole("button", { name: "Continue" }));
  };

  it("brings in one caption a second", async () => {
    reduceMotion(false);
    openHudStep();
    expect(shownParts()).toEqual([0]);
    await act(async () => vi.advanceTimersByTime(999));
    expect(shownParts()).toEqual([0]);
    await act(async () => vi.advanceTimersByTime(1));
    expect(shownParts()).toEqual([0, 1]);
    await act(async () => vi.advanceTimersByTime(1000));
    expect(shownParts()).toEqual([0, 1, 2]);
    expect(screen.queryByRole("button", { name: "Skip intro" })).toBeNull();
    for (const caption of INTRO_CAPTIONS) expect(screen.getByText(caption)).toBeTruthy();
  });

  it("shows everything on Skip intro", async () => {
    reduceMotion(false);
    openHudStep();
    fireEvent.click(screen.getByRole("button", { name: "Skip intro" }));
    expect(shownParts()).toEqual([0, 1, 2]);
  });

  it("shows everything at once with reduced motion", () => {
    reduceMotion(true);
    openHudStep();
    expect(shownParts()).toEqual([0, 1, 2]);
    expect(screen.queryByRole("button", { name: "Skip intro" })).toBeNull();
  });

  it("says where the look can be changed later", () => {
    reduceMotion(true);
    openHudStep();
    expect(screen.getByText("You can change this any time on the Customize page.")).toBeTruthy();
  });
});

describe("the theme switch in the step header", () => {
  afterEach(() => vi.unstubAllGlobals());

  // The order of the modes is nextThemeMode's own test; here, that the button follows it.
  it("offers and sets the mode after the current one", () => {
    vi.stubGlobal("matchMedia", () => ({ matches: false, addEventListener() {}, removeEventListener() {} }));
    renderOnboarding();
    fireEvent.click(screen.getByRole("button", { name: "Switch to Light" }));
    expect(theme.setThemeMode).toHaveBeenLastCalledWith("light");
  });

  it("stays in the header of every step", () => {
    renderOnboarding();
    for (let step = 0; step < 3; step++) {
      expect(document.querySelector("[data-theme-switch]")).not.toBeNull();
      const next = screen.queryByRole("button", { name: "Continue" });
      if (next !== null) fireEvent.click(next);
    }
  });
});
