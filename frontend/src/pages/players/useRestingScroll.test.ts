import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { REST_MS, useRestingScroll, type ScrollPlace } from "./useRestingScroll";

describe("the place a list rests at", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("follows the scroll only once it has been still for a while", () => {
    const first = { top: 0, height: 600 };
    const { result, rerender } = renderHook(({ place }: { place: ScrollPlace }) => useRestingScroll(place), { initialProps: { place: first } });
    // At rest, the place itself comes back, so the caller can tell by identity.
    expect(result.current).toBe(first);

    // A scroll that goes on keeps the place it rested at.
    for (const top of [880, 1760, 2640]) {
      rerender({ place: { top, height: 600 } });
      act(() => vi.advanceTimersByTime(REST_MS - 10));
      expect(result.current).toEqual(first);
    }

    const last = { top: 2640, height: 600 };
    rerender({ place: last });
    act(() => vi.advanceTimersByTime(REST_MS));
    expect(result.current).toBe(last);

    // A new object for the same place changes nothing.
    const same = { top: 2640, height: 600 };
    rerender({ place: same });
    expect(result.current).toBe(same);
  });

  it("keeps a scroll that passes back over its resting place moving until it is still", () => {
    const rested = { top: 0, height: 600 };
    const { result, rerender } = renderHook(({ place }: { place: ScrollPlace }) => useRestingScroll(place), { initialProps: { place: rested } });
    rerender({ place: { top: 8800, height: 600 } });
    const back = { top: 0, height: 600 };
    rerender({ place: back });
    // Not the place itself: the list is still moving, so its overscan waits.
    expect(result.current).toBe(rested);
    act(() => vi.advanceTimersByTime(REST_MS - 10));
    expect(result.current).toBe(rested);
    act(() => vi.advanceTimersByTime(10));
    expect(result.current).toBe(back);
  });

  it("counts a new height as a move", () => {
    const { result, rerender } = renderHook(({ place }: { place: ScrollPlace }) => useRestingScroll(place), { initialProps: { place: { top: 0, height: 600 } } });
    rerender({ place: { top: 0, height: 900 } });
    expect(result.current).toEqual({ top: 0, height: 600 });
    act(() => vi.advanceTimersByTime(REST_MS));
    expect(result.current).toEqual({ top: 0, height: 900 });
  });
});
