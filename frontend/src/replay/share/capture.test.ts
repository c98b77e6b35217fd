// The capture helpers: the video's announced length, its caption, the area it
// records, and the time limit of a play-through.
import { afterEach, describe, expect, it, vi } from "vitest";
import { EXAMPLE_HAND } from "../window/sampleHands";
import { durationText, videoArea, videoCaption, waitForPaint, withTimeLimit } from "./capture";

afterEach(() => {
  vi.useRealTimers();
  document.body.innerHTML = "";
});

function boxed(element: HTMLElement, x: number, y: number, width: number, height: number): HTMLElement {
  element.getBoundingClientRect = () => ({ x, y, width, height, left: x, top: y, right: x + width, bottom: y + height, toJSON: () => ({}) });
  return element;
}

describe("durationText", () => {
  it.each([
    [31_200, "31 s"],
    [144_000, "2:24"],
    [200, "1 s"],
    [60_000, "1:00"],
    [59_600, "1:00"],
  ])("writes %i ms as %s", (ms, text) => {
    expect(durationText(ms)).toBe(text);
  });
});

describe("videoCaption", () => {
  it("joins the stakes, the table size and when it was played", () => {
    const caption = videoCaption(EXAMPLE_HAND);
    expect(caption.split(" · ")).toHaveLength(3);
    expect(caption).toContain("6-max");
  });
});

describe("videoArea", () => {
  it("grows the visible parts by 12 px inside the window, then takes in the timeline below", () => {
    const table = boxed(document.createElement("div"), 100, 50, 600, 400);
    const seat = boxed(document.createElement("div"), 5, 60, 100, 50);
    const hidden = boxed(document.createElement("div"), 900, 900, 0, 0);
    table.append(seat, hidden);
    document.body.append(table);
    const timeline = boxed(document.createElement("div"), 0, 470, 800, 60);
    expect(videoArea(table, null, 1000, 800)).toEqual({ x: 0, y: 38, width: 712, height: 424 });
    expect(videoArea(table, timeline, 1000, 800)).toEqual({ x: 0, y: 38, width: 812, height: 504 });
  });
});

describe("withTimeLimit and waitForPaint", () => {
  it("cut a promise that never settles, and pass on one that does", async () => {
    vi.useFakeTimers();
    const cut = withTimeLimit(new Promise(() => {}), 1000, "The play-through");
    vi.advanceTimersByTime(1000);
    await expect(cut).rejects.toThrow("The play-through took too long");
    const kept = withTimeLimit(Promise.resolve(7), 1000, "x");
    await expect(kept).resolves.toBe(7);
  });

  it("settles at the latest after 300 ms", async () => {
    vi.useFakeTimers();
    let settled = false;
    void waitForPaint().then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(300);
    expect(settled).toBe(true);
  });
});
