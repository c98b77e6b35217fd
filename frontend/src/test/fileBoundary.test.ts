import { expect, it } from "vitest";
import { clearFileBoundary } from "./fileBoundary";

const framePainted = (withinMs: number) =>
  new Promise<boolean>((resolve) => {
    const timer = setTimeout(() => resolve(false), withinMs);
    requestAnimationFrame(() => {
      clearTimeout(timer);
      resolve(true);
    });
  });

// The window's frames run on one interval of its own while any is asked; a
// file that ended with a frame still asked must not leave the next files'
// frames without it.
it("a frame still asked when a file ends leaves later files their frames", async () => {
  requestAnimationFrame(() => {});
  clearFileBoundary();
  expect(await framePainted(1000)).toBe(true);
});
