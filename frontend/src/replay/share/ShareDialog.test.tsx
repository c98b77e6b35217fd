// The share dialog's picture and video entries: the back end's picture with
// the dialog hidden meanwhile, the page's own drawing where there is none, the
// video's order of calls, and Winamax's hands that may leave only as pictures.
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { EXAMPLE_HAND, SAMPLE_HANDS } from "../window/sampleHands";

const CASH_HAND = SAMPLE_HANDS[1];
import { ShareDialog, type SharePlayback } from "./ShareDialog";
import type { ShareOperations } from "./shareOperations";

function operations(extra: Partial<ShareOperations> = {}): ShareOperations {
  return {
    copyText: vi.fn(async () => true),
    copyImage: vi.fn(async () => true),
    saveFile: vi.fn(async () => true),
    handHistory: vi.fn(async () => "history"),
    ...extra,
  };
}

function table(): HTMLElement {
  const element = document.createElement("div");
  element.getBoundingClientRect = () => ({ x: 5, y: 6, width: 700, height: 400, left: 5, top: 6, right: 705, bottom: 406, toJSON: () => ({}) });
  document.body.append(element);
  return element;
}

// The captures wait for the page to paint (up to 300 ms each, several times a video).
const PATIENCE = { timeout: 8000 };

const dialogHidden = () => document.querySelector("[role=dialog]")?.closest(".invisible") !== null;

describe("the share dialog's picture", () => {
  it("asks the back end for the table's box with the dialog hidden, and shows it again", async () => {
    const element = table();
    let hiddenMeanwhile = false;
    const sharePicture = vi.fn(async () => {
      hiddenMeanwhile = dialogHidden();
      return "done" as const;
    });
    render(<ShareDialog open hand={CASH_HAND} share={operations({ sharePicture })} table={() => element} onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Save as PNG…" }));
    await waitFor(() => expect(screen.getByText("Saved")).toBeTruthy(), PATIENCE);
    expect(sharePicture).toHaveBeenCalledWith({ x: 5, y: 6, width: 700, height: 400 }, "file", `tarsk-hud-hand-${CASH_HAND.id}.png`);
    expect(hiddenMeanwhile).toBe(true);
    expect(dialogHidden()).toBe(false);
  });

  it("draws the picture in the page where the back end has none", async () => {
    const element = table();
    const share = operations({ sharePicture: vi.fn(async () => "unavailable" as const) });
    render(<ShareDialog open hand={CASH_HAND} share={share} table={() => element} onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Copy picture" }));
    await waitFor(() => expect(share.copyImage).toHaveBeenCalledTimes(1), PATIENCE);
    const withoutNative = operations({ copyImage: vi.fn(async () => false) });
    render(<ShareDialog open hand={CASH_HAND} share={withoutNative} table={() => element} onClose={() => {}} />);
    fireEvent.click(screen.getAllByRole("button", { name: "Copy picture" })[1]);
    await waitFor(() => expect(screen.getByText("Pictures cannot be copied here: save it instead")).toBeTruthy(), PATIENCE);
  });
});

describe("the share dialog's video", () => {
  function playback(play: () => Promise<void>): SharePlayback {
    return { play, durationMs: 31_200, pace: 2, setRecording: vi.fn(), timeline: () => null };
  }

  it("photographs the caption, records the play-through at its pace and saves the video", async () => {
    const element = table();
    const steps: string[] = [];
    const share = operations({
      takeVideoHeader: vi.fn(async (rect) => void steps.push(`header ${rect.height}`)),
      startVideo: vi.fn(async (_rect, pace) => (steps.push(`start ${pace}`), "done" as const)),
      finishVideo: vi.fn(async (name) => (steps.push(`finish ${name}`), "done" as const)),
    });
    const shown = playback(async () => void steps.push("play"));
    render(<ShareDialog open hand={CASH_HAND} share={share} table={() => element} playback={shown} onClose={() => {}} />);
    expect(screen.getByText(/about 31 s/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Save as MP4…" }));
    await waitFor(() => expect(screen.getByText("Saved")).toBeTruthy(), PATIENCE);
    expect(steps).toEqual(["header 40", "start 2", "play", `finish tarsk-hud-hand-${CASH_HAND.id}.mp4`]);
    expect(shown.setRecording).toHaveBeenCalledWith(true);
    expect(shown.setRecording).toHaveBeenLastCalledWith(false);
  });

  it("drops the recording when the play-through fails", async () => {
    const warned = vi.spyOn(console, "warn").mockImplementation(() => {});
    const element = table();
    const share = operations({
      startVideo: vi.fn(async () => "done" as const),
      finishVideo: vi.fn(async () => "cancelled" as const),
    });
    render(<ShareDialog open hand={CASH_HAND} share={share} table={() => element} playback={playback(() => Promise.reject(new Error("stopped")))} onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Save as MP4…" }));
    await waitFor(() => expect(screen.getByText("The video stopped: keep this window in sight while it records, then try again")).toBeTruthy(), PATIENCE);
    expect(share.finishVideo).toHaveBeenCalledWith(null);
    expect(warned).toHaveBeenCalledWith("Could not share the hand", expect.any(Error));
    warned.mockRestore();
  });

  it("is offered only with a playback and the video members, and a Winamax hand may only leave as a picture", () => {
    const share = operations({ startVideo: vi.fn(), finishVideo: vi.fn() });
    const { unmount } = render(<ShareDialog open hand={CASH_HAND} share={share} onClose={() => {}} />);
    expect(screen.queryByText("As a video")).toBeNull();
    unmount();
    const winamax = { ...EXAMPLE_HAND, site: "winamax" as const };
    render(<ShareDialog open hand={winamax} share={share} playback={playback(async () => {})} onClose={() => {}} />);
    expect((screen.getByRole("button", { name: "Save as MP4…" }) as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByRole("button", { name: "Save as PNG…" }) as HTMLButtonElement).disabled).toBe(false);
    expect((screen.getByRole("button", { name: "Copy text" }) as HTMLButtonElement).disabled).toBe(true);
  });
});
