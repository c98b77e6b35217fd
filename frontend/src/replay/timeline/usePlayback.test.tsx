// The playback of a hand: stepping, jumps that animate only their last step,
// playing at a speed, play again from the start, and the recording's pace.
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { playThroughMs, usePlayback } from "./usePlayback";
import { barHeights, columnWidths, edgeScroll, scrollToShow } from "./waveformLayout";
import { buildFrames } from "../model/frames";
import { EXAMPLE_HAND } from "../window/sampleHands";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const start = (count = 40, autoplay = false) => renderHook(() => usePlayback(count, 0, "normal", autoplay, "frames"));

describe("the playback", () => {
  it("shows a jump's step short of its target at once and animates only the last step, 350 ms later", () => {
    const { result } = start();
    act(() => result.current.seek(1));
    expect(result.current.shown).toEqual({ index: 1, previous: 0 });
    act(() => result.current.seek(29));
    expect(result.current.index).toBe(29);
    expect(result.current.shown).toEqual({ index: 28, previous: null });
    act(() => vi.advanceTimersByTime(349));
    expect(result.current.shown.index).toBe(28);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.shown).toEqual({ index: 29, previous: 28 });
  });

  it("plays a step every 1,200 ms at normal speed and stops at the last step", () => {
    const { result } = start(3);
    act(() => result.current.togglePlay());
    expect(result.current.playing).toBe(true);
    act(() => vi.advanceTimersByTime(1200));
    expect(result.current.index).toBe(1);
    act(() => result.current.setSpeed("fastest"));
    act(() => vi.advanceTimersByTime(300));
    expect(result.current.index).toBe(2);
    act(() => vi.advanceTimersByTime(10));
    expect(result.current.playing).toBe(false);
  });

  it("starts again from the first step when played at the last", () => {
    const { result } = start(3);
    act(() => result.current.seek(2));
    act(() => vi.advanceTimersByTime(400));
    act(() => result.current.togglePlay());
    expect(result.current.index).toBe(0);
    expect(result.current.playing).toBe(true);
  });

  it("stops playing at a move of the user's own", () => {
    const { result } = start(10, true);
    expect(result.current.playing).toBe(true);
    act(() => result.current.userSeek(5));
    expect(result.current.playing).toBe(false);
    expect(result.current.furthest).toBe(5);
  });

  it("plays a recording through at double pace and settles after the last step", async () => {
    const { result } = start(3);
    let done = false;
    act(() => {
      void result.current.play().then(() => {
        done = true;
      });
    });
    expect(result.current.pace).toBe(2);
    // Half of 1,200 ms before the first step, half of 1,200 between steps, and half of 1,200 after the last.
    for (const wait of [600, 600, 600, 10, 600]) act(() => vi.advanceTimersByTime(wait));
    await act(async () => {});
    expect(done).toBe(true);
    expect(result.current.pace).toBe(1);
    expect(playThroughMs(25, "normal")).toBe(31200);
    expect(playThroughMs(60, "slow")).toBe(144000);
  });
});

describe("the waveform", () => {
  const frames = buildFrames(EXAMPLE_HAND);

  it("gives short hands' columns the spare width, a street's column room for its cards", () => {
    const widths = columnWidths(frames, 1600);
    const flop = frames.findIndex((frame) => frame.event.kind === "street");
    expect(widths[flop]).toBeGreaterThanOrEqual(3 * 28 + 2 * 2 + 2);
    expect(widths.reduce((sum, width) => sum + width, 0) + (frames.length - 1)).toBe(1600 - 12);
  });

  it("gives long hands their minimums, to scroll", () => {
    const widths = columnWidths(frames, 400);
    expect(widths.every((width) => width >= 44)).toBe(true);
  });

  it("scales the bars by the steps that are not returns or collections", () => {
    const heights = barHeights(frames, frames.length - 1);
    const collect = frames.length - 1;
    expect(heights[collect]).toBe(78);
    expect(heights[0]).toBeNull();
    expect(Math.max(...heights.slice(0, collect - 1).filter((height): height is number => height !== null))).toBe(78);
  });

  it("scrolls the least that keeps the current column 160 px inside, and faster deeper into an end", () => {
    expect(scrollToShow(0, 800, 100, 44)).toBe(0);
    expect(scrollToShow(0, 800, 900, 44)).toBe(900 + 44 + 160 - 800);
    expect(edgeScroll(400, 800)).toBe(0);
    expect(edgeScroll(0, 800)).toBe(-14);
    expect(edgeScroll(799, 800)).toBeGreaterThan(13);
  });
});
