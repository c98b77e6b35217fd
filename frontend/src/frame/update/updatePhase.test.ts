import { describe, expect, it } from "vitest";
import { busyLabel, progressOf } from "./updatePhase";

describe("the update's phase", () => {
  it("reads progress only from a total other than zero", () => {
    expect(progressOf(50, 100)).toBe(0.5);
    expect(progressOf(150, 100)).toBe(1);
    expect(progressOf(50, null)).toBeNull();
    expect(progressOf(50, 0)).toBeNull();
  });

  it("labels what runs", () => {
    expect(busyLabel({ kind: "ready" })).toBeNull();
    expect(busyLabel({ kind: "failed" })).toBeNull();
    expect(busyLabel({ kind: "downloading", progress: null })).toBe("Downloading…");
    expect(busyLabel({ kind: "downloading", progress: 0.429 })).toBe("Downloading… 42%");
    expect(busyLabel({ kind: "installing", progress: null })).toBe("Installing…");
    expect(busyLabel({ kind: "installing", progress: 1 })).toBe("Installing…");
    expect(busyLabel({ kind: "installing", progress: 0.5 })).toBe("Downloading… 50%");
  });
});
