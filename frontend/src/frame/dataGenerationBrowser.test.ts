import { describe, expect, it } from "vitest";
import { installFakeBridge } from "../test/fakeBridge";
import { dataGeneration, listenForDataChanges } from "./dataGeneration";

describe("listenForDataChanges in a plain browser", () => {
  it("listens to nothing, so no event ever changes the generation", () => {
    const fake = installFakeBridge({ desktop: false });
    listenForDataChanges();
    fake.emit("hands:changed", { version: 1 });
    expect(fake.bridge.listen).not.toHaveBeenCalled();
    expect(dataGeneration()).toBe(0);
  });
});
