import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../test/fakeBridge";
import { dataGeneration, listenForDataChanges, rebuildingProgress } from "./dataGeneration";

afterEach(removeFakeBridge);

describe("listenForDataChanges", () => {
  it("follows rebuild progress and raises the generation when the hands change", async () => {
    const fake = installFakeBridge();
    listenForDataChanges();
    await Promise.resolve();
    const start = dataGeneration();

    fake.emit("data:rebuilding", { done: 3, total: 10 });
    expect(rebuildingProgress()).toEqual({ done: 3, total: 10 });
    fake.emit("data:rebuilding", { done: 10, total: 10 });
    expect(rebuildingProgress()).toBeNull();
    expect(dataGeneration()).toBe(start);

    fake.emit("data:rebuilding", { done: 4, total: 10 });
    fake.emit("hands:changed", { version: 8 });
    expect(rebuildingProgress()).toBeNull();
    expect(dataGeneration()).toBe(start + 1);

    // Started once for the life of the page: a second call adds no listeners.
    listenForDataChanges();
    expect(fake.listeners("hands:changed")).toBe(1);
  });
});
