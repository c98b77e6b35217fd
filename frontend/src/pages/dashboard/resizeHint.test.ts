// @vitest-environment node
import { describe, expect, it } from "vitest";
import { ResizeTrack, resizeHint, rowsPx, spanPx, type ResizeEdge, type ResizeStart } from "./resizeHint";

// A widget 8 columns wide (of 40 px) and 6 rows high, allowed 6 to 10 columns and 4 to 9 rows.
const start = (edge: ResizeEdge): ResizeStart => ({
  edge,
  pointerX: 500,
  pointerY: 400,
  widthPx: spanPx(8, 40),
  heightPx: rowsPx(6),
  limits: { minW: 6, maxW: 10, minH: 4, maxH: 9 },
  columnPx: 40,
});

describe("the limit a resize pushes against", () => {
  // 10 columns are 2 × 56 px wider than 8; 6 columns 2 × 56 px narrower; 9 rows 3 × 40 px taller; 4 rows 2 × 40 px shorter.
  it.each<[ResizeEdge, number, number, string | null]>([
    ["e", 112, 0, null],
    ["e", 118, 0, null],
    ["e", 119, 0, "Max width"],
    ["e", -118, 0, null],
    ["e", -119, 0, "Min width"],
    ["w", -119, 0, "Max width"],
    ["w", 119, 0, "Min width"],
    ["e", 0, 500, null],
    ["s", 0, 126, null],
    ["s", 0, 127, "Max height"],
    ["s", 0, -87, "Min height"],
    ["s", 500, 0, null],
  ])("edge %s moved by %i, %i: %s", (edge, dx, dy, text) => {
    expect(resizeHint(start(edge), 500 + dx, 400 + dy)?.text ?? null).toBe(text);
  });

  it.each([
    [7, 7 / 140],
    [70, 0.5],
    [140, 1],
    [400, 1],
  ])("tints %i px past the limit at %f", (past, strength) => {
    expect(resizeHint(start("e"), 500 + 112 + past, 400)?.strength).toBeCloseTo(strength);
  });
});

describe("a resize cancelled with Escape", () => {
  it("ends where the pointer last was and keeps nothing", () => {
    const track = new ResizeTrack("recent", start("e"));
    expect(track.move(700, 410)?.text).toBe("Max width");
    expect(track.keeps).toBe(true);
    expect(track.cancel()).toEqual({ x: 700, y: 410 });
    expect(track.keeps).toBe(false);
    // The release that ends the cancelled resize shows no hint and moves nothing.
    expect(track.move(900, 410)).toBeNull();
    expect(track.cancel()).toEqual({ x: 700, y: 410 });
  });

  it("keeps a resize that ends without Escape", () => {
    const track = new ResizeTrack("recent", start("s"));
    expect(track.move(500, 310)?.text).toBe("Min height");
    expect(track.keeps).toBe(true);
  });
});
