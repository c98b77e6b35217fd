import { afterEach, describe, expect, it, vi } from "vitest";
import { copyToClipboard } from "./clipboard";
import * as log from "./log";

function withClipboard(clipboard: unknown) {
  vi.stubGlobal("navigator", { ...navigator, clipboard });
}

describe("copying to the clipboard", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("answers true once the text is in", async () => {
    const writeText = vi.fn(async () => {});
    withClipboard({ writeText });
    expect(await copyToClipboard("a@b.c")).toBe(true);
    expect(writeText).toHaveBeenCalledWith("a@b.c");
  });

  it("answers false without a clipboard, logging nothing", async () => {
    const warn = vi.spyOn(log, "logWarning");
    withClipboard(undefined);
    expect(await copyToClipboard("x")).toBe(false);
    expect(warn).not.toHaveBeenCalled();
  });

  it("answers false and warns when the write is refused", async () => {
    const warn = vi.spyOn(log, "logWarning").mockImplementation(() => {});
    withClipboard({ writeText: async () => Promise.reject(new Error("denied")) });
    expect(await copyToClipboard("x")).toBe(false);
    expect(warn).toHaveBeenCalledWith("Could not copy to the clipboard", expect.any(Error));
  });
});
