import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { CHECK_EVERY_MS, useUpdate } from "./useUpdate";

let fake: FakeBridge;
const found = { version: "0.8.0", currentVersion: "0.7.4", notes: "Faster", required: false };

const settle = () => act(async () => {
  await vi.advanceTimersByTimeAsync(0);
});

describe("the frame's update state", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    fake = installFakeBridge();
    fake.answer("check_for_update", () => found);
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  it("downloads a version found twice half an hour apart once", async () => {
    const { result } = renderHook(() => useUpdate());
    await settle();
    expect(result.current.update).toEqual(found);
    expect(result.current.phase).toEqual({ kind: "ready" });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(CHECK_EVERY_MS);
    });
    expect(fake.calls.filter((call) => call.command === "check_for_update")).toHaveLength(2);
    expect(fake.calls.filter((call) => call.command === "download_update")).toHaveLength(1);
  });

  it("follows the progress events and lets a failed download be tried again", async () => {
    let failDownload: (error: string) => void = () => {};
    fake.answer("download_update", () => new Promise((_, reject) => (failDownload = reject)));
    const { result } = renderHook(() => useUpdate());
    await settle();
    act(() => fake.emit("update-progress", { downloaded: 30, total: 120 }));
    expect(result.current.phase).toEqual({ kind: "downloading", progress: 0.25 });
    act(() => fake.emit("update-progress", { downloaded: 40, total: null }));
    expect(result.current.phase).toEqual({ kind: "downloading", progress: null });
    await act(async () => failDownload("no network"));
    expect(result.current.phase).toEqual({ kind: "not-downloaded" });
    // The next check finds the version again and downloads it again.
    fake.answer("download_update", () => null);
    await act(async () => {
      await result.current.check();
    });
    await settle();
    expect(result.current.phase).toEqual({ kind: "ready" });
  });

  it("installs from ready at once and shows a failed install", async () => {
    fake.answer("install_update", () => Promise.reject("Could not install the update: no room"));
    const { result } = renderHook(() => useUpdate());
    await settle();
    await act(async () => {
      await expect(result.current.install()).rejects.toBe("Could not install the update: no room");
    });
    expect(result.current.phase).toEqual({ kind: "failed" });
  });
});
