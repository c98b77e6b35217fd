import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useNavigation } from "./navigation";
import { drawWhenShown } from "./queries/queryCache";

const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

describe("navigation", () => {
  it.each([
    { name: "another page", to: "reports" as const },
    // No page change: the shown view is still a new one, so nothing stays held.
    { name: "the page already shown", to: "dashboard" as const },
  ])("to $name highlights it at once and lets the drawings held meanwhile through after its first paint", async ({ to }) => {
    const { result } = renderHook(() => useNavigation("dashboard"));
    const draw = vi.fn();
    act(() => {
      result.current.navigate(to);
      drawWhenShown(draw);
    });
    expect(result.current.highlighted).toBe(to);
    expect(result.current.view.page).toBe(to);
    // Shown, but not yet painted: the page's first paint goes first.
    expect(draw).not.toHaveBeenCalled();
    await act(nextPaint);
    expect(draw).toHaveBeenCalledTimes(1);
    // Painted: later drawings are done at once.
    drawWhenShown(draw);
    expect(draw).toHaveBeenCalledTimes(2);
  });
});
