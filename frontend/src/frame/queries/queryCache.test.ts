import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import {
  askWhileRendering,
  drawWhenShown,
  firstPaintWait,
  holdForAnswers,
  HOLD_DRAWINGS_MS,
  openingNow,
  openingPage,
  pageBeingOpened,
  pageOpened,
  runningFlight,
  sharedAsk,
  WAIT_WINDOW_MS,
} from "./queryCache";

let fake: FakeBridge;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  fake = installFakeBridge();
  fake.answer("hands_page", () => "rows");
});
afterEach(() => {
  removeFakeBridge();
  vi.useRealTimers();
});

describe("the flights of a page switch", () => {
  it("serve an answer that came within the wait window to later askers, then let them ask again", async () => {
    holdForAnswers();
    const key = JSON.stringify({ page: 7 });
    await firstPaintWait("handsPage", key, 1);
    const came = Date.now();
    expect(fake.calls).toHaveLength(1);
    expect(await runningFlight("handsPage", key, 1, came + WAIT_WINDOW_MS)).toBe("rows");
    // Another generation (the hands changed) never takes it.
    expect(runningFlight("handsPage", key, 2, came)).toBeNull();
    expect(runningFlight("handsPage", key, 1, came + WAIT_WINDOW_MS + 1)).toBeNull();
  });
});

describe("the flights asked for the page being opened", () => {
  it("serve it however long its slowest answer takes, and no longer once it is shown or the hold ends", async () => {
    const early = JSON.stringify({ page: 11 });
    const before = JSON.stringify({ page: 12 });
    await sharedAsk("handsPage", before, 1);
    holdForAnswers();
    openingPage();
    // Asked with the click; the page mounts only once its slowest answer came.
    await sharedAsk("handsPage", early, 1);
    vi.advanceTimersByTime(WAIT_WINDOW_MS * 3);
    expect(await runningFlight("handsPage", early, 1)).toBe("rows");
    // An answer from before the opening is asked again as ever.
    expect(runningFlight("handsPage", before, 1)).toBeNull();
    pageOpened();
    expect(runningFlight("handsPage", early, 1)).toBeNull();

    holdForAnswers();
    openingPage();
    await sharedAsk("handsPage", early, 1);
    vi.advanceTimersByTime(HOLD_DRAWINGS_MS + 1);
    expect(runningFlight("handsPage", early, 1)).toBeNull();
    expect(fake.calls).toHaveLength(3);
  });
});

describe("the end of a page opening", () => {
  // The start page's first paint can come after a click made as the window
  // showed, while the page clicked still waits for its answers.
  it("comes with the paint of the page being opened, not of another page shown meanwhile", () => {
    const draw = vi.fn();
    openingPage("reports");
    drawWhenShown(draw);
    pageOpened("dashboard");
    expect(openingNow()).not.toBeNull();
    expect(pageBeingOpened()).toBe("reports");
    expect(draw).not.toHaveBeenCalled();
    pageOpened("reports");
    expect(openingNow()).toBeNull();
    expect(draw).toHaveBeenCalledTimes(1);
  });
});

describe("askWhileRendering", () => {
  it("starts one flight for new arguments and none for kept ones", async () => {
    const key = JSON.stringify({ page: 8 });
    askWhileRendering("handsPage", key, 1);
    askWhileRendering("handsPage", key, 1);
    expect(fake.calls).toHaveLength(1);
    expect(await runningFlight("handsPage", key, 1)).toBe("rows");
    vi.advanceTimersByTime(WAIT_WINDOW_MS + 1);
    // Kept in the cache by then: nothing more is asked.
    askWhileRendering("handsPage", key, 1);
    expect(fake.calls).toHaveLength(1);
  });
});

// Node's side of the test run, which hears of a rejection nobody handled.
interface NodeSide {
  process: {
    on(event: "unhandledRejection", listener: (reason: unknown) => void): void;
    off(event: "unhandledRejection", listener: (reason: unknown) => void): void;
  };
  setImmediate(callback: () => void): void;
}
const node = globalThis as unknown as NodeSide;

describe("askWhileRendering's failures", () => {
  it("are left to the page's own request, never an unhandled rejection", async () => {
    const unhandled: unknown[] = [];
    const note = (reason: unknown) => unhandled.push(reason);
    node.process.on("unhandledRejection", note);
    try {
      fake.answer("hands_page", () => {
        throw new Error("database disk image is malformed");
      });
      const key = JSON.stringify({ page: 10 });
      askWhileRendering("handsPage", key, 1);
      await vi.waitFor(() => expect(fake.calls).toHaveLength(1));
      await new Promise<void>((resolve) => node.setImmediate(resolve));
      await new Promise<void>((resolve) => node.setImmediate(resolve));
      expect(unhandled).toEqual([]);
      // The page asking afterwards gets the failure to show.
      await expect(sharedAsk("handsPage", key, 1)).rejects.toThrow("database disk image is malformed");
    } finally {
      node.process.off("unhandledRejection", note);
    }
  });
});

describe("sharedAsk", () => {
  it("gives everyone asking the same at once one request", async () => {
    const key = JSON.stringify({ page: 9 });
    const first = sharedAsk("handsPage", key, 1);
    const second = sharedAsk("handsPage", key, 1);
    expect(await first).toBe("rows");
    expect(await second).toBe("rows");
    expect(fake.calls).toHaveLength(1);
    vi.advanceTimersByTime(WAIT_WINDOW_MS + 1);
    await sharedAsk("handsPage", key, 1);
    expect(fake.calls).toHaveLength(2);
  });
});
