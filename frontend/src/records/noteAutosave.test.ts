// @vitest-environment node
// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NoteAutosave, type AutosaveState } from "./noteAutosave";

interface Pending {
  text: string;
  settle: (ok: boolean) => Promise<void>;
}

function setUp(kept = "") {
  const sent: Pending[] = [];
  const states: AutosaveState[] = [];
  const autosave = new NoteAutosave({
    kept,
    delayMs: 1200,
    savedShownMs: 2500,
    onState: (state) => states.push(state),
    save: (text) =>
      new Promise((resolve, reject) => {
        sent.push({
          text,
          settle: async (ok) => {
            if (ok) resolve(null);
            else reject("no");
            await Promise.resolve();
            await Promise.resolve();
          },
        });
      }),
  });
  return { autosave, sent, states, last: () => states.at(-1) };
}

describe("a note that keeps itself", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("saves once after a pause, and again after a save when typing went on", async () => {
    const { autosave, sent, last } = setUp();
    autosave.change("C");
    autosave.change("Calls");
    vi.advanceTimersByTime(1199);
    expect(sent).toHaveLength(0);
    vi.advanceTimersByTime(1);
    expect(sent.map((one) => one.text)).toEqual(["Calls"]);
    expect(last()).toBe("saving");
    autosave.change("Calls wide");
    vi.advanceTimersByTime(1200); // the timer meets a running save: it waits
    expect(sent).toHaveLength(1);
    await sent[0].settle(true);
    expect(sent.map((one) => one.text)).toEqual(["Calls", "Calls wide"]);
    await sent[1].settle(true);
    expect(last()).toBe("saved");
    vi.advanceTimersByTime(2500);
    expect(last()).toBe("kept");
  });

  it("ignores blanks at the ends of a kept note", () => {
    const { autosave, sent, last } = setUp("Calls wide");
    autosave.change("Calls wide  \n");
    expect(last()).toBe("kept");
    vi.advanceTimersByTime(5000);
    autosave.flush();
    expect(sent).toHaveLength(0);
  });

  it("keeps the text after a failure and tries again on the next flush", async () => {
    const { autosave, sent, last } = setUp();
    autosave.change("tight");
    autosave.flush();
    await sent[0].settle(false);
    expect(last()).toBe("failed");
    autosave.flush();
    expect(sent.map((one) => one.text)).toEqual(["tight", "tight"]);
  });

  it("takes a note written elsewhere only when it has nothing of its own", async () => {
    const idle = setUp("old");
    expect(idle.autosave.stored("from the HUD")).toBe("from the HUD");
    const busy = setUp("old");
    busy.autosave.change("mine");
    expect(busy.autosave.stored("from the HUD")).toBeNull();
  });

  it("saves unsaved changes once when it goes away", () => {
    const { autosave, sent } = setUp("old");
    autosave.change("new");
    autosave.end();
    expect(sent.map((one) => one.text)).toEqual(["new"]);
    vi.advanceTimersByTime(5000);
    expect(sent).toHaveLength(1);
  });
});
