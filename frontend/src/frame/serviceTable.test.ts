import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../test/fakeBridge";
import { wrapServiceTable } from "./serviceTable";

afterEach(removeFakeBridge);

function table() {
  const desktop = {
    list: vi.fn(async () => "from the back end"),
    count: vi.fn(async (n: number) => n),
  };
  const browser = {
    list: vi.fn(async () => "from the samples"),
    count: vi.fn(async (n: number) => n * 10),
  };
  const load = vi.fn(async () => browser);
  return { desktop, browser, load, wrapped: wrapServiceTable(desktop, load) };
}

describe("wrapServiceTable", () => {
  it("loads the browser module on first use only and shares it", async () => {
    installFakeBridge({ desktop: false });
    const { desktop, load, wrapped } = table();
    expect(load).not.toHaveBeenCalled();
    const answers = await Promise.all([wrapped.list(), wrapped.count(2), wrapped.count(3)]);
    expect(answers).toEqual(["from the samples", 20, 30]);
    await wrapped.list();
    expect(load).toHaveBeenCalledTimes(1);
    expect(desktop.list).not.toHaveBeenCalled();
  });

  it("loads again after a failed load", async () => {
    installFakeBridge({ desktop: false });
    const { browser, load, wrapped } = table();
    load.mockRejectedValueOnce(new Error("chunk missing"));
    await expect(wrapped.list()).rejects.toThrow("chunk missing");
    await expect(wrapped.list()).resolves.toBe("from the samples");
    expect(load).toHaveBeenCalledTimes(2);
    expect(browser.list).toHaveBeenCalledTimes(1);
  });

  it("calls the desktop operation in the shell and never loads the samples", async () => {
    installFakeBridge();
    const { load, wrapped } = table();
    await expect(wrapped.count(4)).resolves.toBe(4);
    expect(load).not.toHaveBeenCalled();
  });
});
