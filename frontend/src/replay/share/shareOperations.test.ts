// The share helpers: the clipboard helpers answer false where the page lacks
// the clipboard, and the back end's picture and video members keep the window
// in front exactly while it is photographed.
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { copyImage, copyText, shareOperations } from "./shareOperations";

const RECT = { x: 10, y: 20, width: 300, height: 200 };

afterEach(() => {
  removeFakeBridge();
  vi.unstubAllGlobals();
});

function forwardLog() {
  const steps: string[] = [];
  return { steps, forward: async (on: boolean) => void steps.push(on ? "forward" : "release") };
}

describe("the clipboard helpers", () => {
  it("copy a text, and answer false with a warning when the write fails", async () => {
    const writeText = vi.fn().mockResolvedValueOnce(undefined).mockRejectedValueOnce(new Error("denied"));
    const warned = vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    expect(await copyText("hand")).toBe(true);
    expect(await copyText("hand")).toBe(false);
    expect(writeText).toHaveBeenCalledWith("hand");
    expect(warned).toHaveBeenCalledWith("Could not copy the hand", expect.any(Error));
    warned.mockRestore();
  });

  it("answer false for a picture where the page has no clipboard items, without making it", async () => {
    vi.stubGlobal("ClipboardItem", undefined);
    const make = vi.fn(async () => new Blob(["png"]));
    expect(await copyImage(make)).toBe(false);
    expect(make).not.toHaveBeenCalled();
  });

  it("write one PNG item whose content is the picture being made", async () => {
    const items: unknown[] = [];
    vi.stubGlobal(
      "ClipboardItem",
      class {
        constructor(readonly parts: Record<string, Promise<Blob>>) {}
      },
    );
    vi.stubGlobal("navigator", { clipboard: { write: vi.fn(async (written: unknown[]) => void items.push(...written)) } });
    expect(await copyImage(async () => new Blob(["png"], { type: "image/png" }))).toBe(true);
    expect(Object.keys((items[0] as { parts: object }).parts)).toEqual(["image/png"]);
  });
});

describe("the desktop members", () => {
  it("are absent in a browser and present in the desktop application", () => {
    const browser = shareOperations(async () => {}, false);
    expect(browser.sharePicture).toBeUndefined();
    expect(browser.startVideo).toBeUndefined();
    const desktop = shareOperations(async () => {}, true);
    expect(typeof desktop.sharePicture).toBe("function");
    expect(typeof desktop.takeVideoHeader).toBe("function");
    expect(typeof desktop.finishVideo).toBe("function");
  });

  it("share a picture in front, and release the window also when the command fails", async () => {
    const fake = installFakeBridge({ label: "replay" });
    const { steps, forward } = forwardLog();
    const share = shareOperations(forward, true);
    fake.answer("share_table_picture", () => "cancelled");
    expect(await share.sharePicture!(RECT, "file", "tarsk-hud-hand-7.png")).toBe("cancelled");
    expect(fake.calls.at(-1)).toEqual({ command: "share_table_picture", args: { rect: RECT, destination: "file", fileName: "tarsk-hud-hand-7.png" } });
    fake.answer("share_table_picture", () => Promise.reject("Could not share the picture: The webview did not draw the picture in time"));
    await expect(share.sharePicture!(RECT, "clipboard", "x.png")).rejects.toMatch(/in time/);
    expect(steps).toEqual(["forward", "release", "forward", "release"]);
  });

  it("keep the window in front from the header to the finish, releasing it on a start that did not record", async () => {
    const fake = installFakeBridge({ label: "replay" });
    const { steps, forward } = forwardLog();
    const share = shareOperations(forward, true);
    fake.answer("table_video_header", () => null);
    fake.answer("start_table_video", () => "done");
    fake.answer("finish_table_video", () => "done");
    await share.takeVideoHeader!({ ...RECT, height: 40 });
    expect(await share.startVideo!(RECT, 2)).toBe("done");
    expect(steps).toEqual(["forward", "forward"]);
    expect(await share.finishVideo!("tarsk-hud-hand-7.mp4")).toBe("done");
    expect(steps).toEqual(["forward", "forward", "release"]);
    expect(fake.calls.map((call) => call.command)).toEqual(["table_video_header", "start_table_video", "finish_table_video"]);
    expect(fake.calls[1].args).toEqual({ rect: RECT, pace: 2 });
    expect(fake.calls[2].args).toEqual({ fileName: "tarsk-hud-hand-7.mp4" });

    fake.answer("start_table_video", () => "cancelled");
    expect(await share.startVideo!(RECT)).toBe("cancelled");
    expect(fake.calls.at(-1)?.args).toEqual({ rect: RECT, pace: 1 });
    expect(steps.at(-1)).toBe("release");
    fake.answer("table_video_header", () => Promise.reject("Could not record the table: The bar was not drawn in time"));
    await expect(share.takeVideoHeader!(RECT)).rejects.toMatch(/bar/);
    expect(steps.slice(-2)).toEqual(["forward", "release"]);
  });
});
