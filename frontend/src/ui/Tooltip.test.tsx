import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { IconButton } from "./IconButton";
import { fallsOn, Tooltip, tooltipPlace } from "./Tooltip";

describe("where a tooltip goes", () => {
  it.each([
    // Room above: centred 6 px above the target.
    [{ left: 100, top: 100, width: 40, height: 20 }, { left: 70, top: 44 }],
    // No room above: 6 px below.
    [{ left: 100, top: 20, width: 40, height: 20 }, { left: 70, top: 46 }],
    // Kept 6 px inside the viewport's left and right.
    [{ left: 0, top: 100, width: 10, height: 20 }, { left: 6, top: 44 }],
    [{ left: 790, top: 100, width: 10, height: 20 }, { left: 694, top: 44 }],
  ])("for a target at %o: %o", (anchor, expected) => {
    expect(tooltipPlace(anchor, { width: 100, height: 50 }, 800)).toEqual(expected);
  });

  it.each([
    [{ left: 0, top: 0, width: 10, height: 10 }, false],
    [{ left: 60, top: 40, width: 10, height: 10 }, true],
    // Touching counts, as for panels.
    [{ left: 150, top: 60, width: 10, height: 10 }, true],
    [{ left: 151, top: 60, width: 10, height: 10 }, false],
  ])("a card over %o falls on a covered area: %s", (area, expected) => {
    expect(fallsOn({ left: 50, top: 30, width: 100, height: 50 }, [area])).toBe(expected);
  });
});

describe("a tooltip over covered areas", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function hover(areas: { left: number; top: number; width: number; height: number }[]) {
    render(
      <Tooltip content="VPIP card" hiddenOver={areas}>
        <span>32</span>
      </Tooltip>,
    );
    fireEvent.pointerEnter(screen.getByText("32").parentElement!, { pointerType: "mouse" });
    act(() => vi.advanceTimersByTime(200));
    return screen.getByRole("tooltip");
  }

  it("shows where nothing covers it", () => {
    expect(hover([{ left: 500, top: 500, width: 10, height: 10 }]).className).not.toContain("invisible");
  });

  it("stays hidden where a covered area lies under it", () => {
    // jsdom puts the target at 0,0: the card goes 6 px below it, over this area.
    expect(hover([{ left: 0, top: 0, width: 400, height: 400 }]).className).toContain("invisible");
  });
});

describe("an icon button's tooltip", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // A native title would stay drawn by the desktop once its button is gone
  // under a still pointer; the page's own tooltip goes with the button.
  it("is the page's own, not a title, and goes when its button goes", () => {
    function Panel({ shown }: { shown: boolean }) {
      return shown ? <IconButton icon="x" label="Close (Esc)" /> : null;
    }
    const view = render(<Panel shown />);
    const button = screen.getByRole("button", { name: "Close (Esc)" });
    expect(button.getAttribute("title")).toBeNull();
    fireEvent.pointerEnter(button.parentElement!, { pointerType: "mouse" });
    act(() => vi.advanceTimersByTime(200));
    expect(screen.getByRole("tooltip").textContent).toBe("Close (Esc)");
    view.rerender(<Panel shown={false} />);
    expect(screen.queryByRole("tooltip")).toBeNull();
  });
});
