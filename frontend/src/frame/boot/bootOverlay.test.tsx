import { act } from "@testing-library/react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { waitsForWindow, whenAdopted } from "./adoption";
import { bootOverlay, rehearseOverlay } from "./bootOverlay";

let fake: FakeBridge;
let root: Root | null;

const table = {
  site: "pokerstars",
  table: "Keid III",
  tableSize: 6,
  heroSeat: 3,
  seats: [
    { seat: 1, player: "river_rat_88", counters: null },
    { seat: 3, player: "Hero", counters: null },
  ],
};

beforeEach(() => {
  document.body.innerHTML = '<div id="root"></div>';
  root = null;
  fake = installFakeBridge({ label: "overlay-1" });
  fake.answer("log_from_frontend", () => null);
  fake.answer("get_player_notes", () => ({}));
});

afterEach(async () => {
  await act(async () => root?.unmount());
  removeFakeBridge();
});

describe("the overlay boot", () => {
  it("draws the panels in the page's first render, from the state it asked for while loading", async () => {
    let firstRender: Element[] | null = null;
    const observer = new MutationObserver(() => {
      firstRender ??= [...document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]')];
    });
    observer.observe(document.getElementById("root")!, { childList: true });
    fake.answer("overlay_state", () => table);
    await act(async () => {
      root = await bootOverlay();
    });
    observer.disconnect();
    expect(firstRender).toHaveLength(2);
  });

  it("still shows the page when the first ask fails, and draws what a later answer brings", async () => {
    let asks = 0;
    fake.answer("overlay_state", () => {
      asks += 1;
      if (asks === 1) throw new Error("no table here yet");
      return table;
    });
    await act(async () => {
      root = await bootOverlay();
    });
    await act(async () => {});
    expect(asks).toBe(2);
    expect(document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]')).toHaveLength(2);
  });
});

describe("a page loaded ahead of time", () => {
  it("waits for the window that takes it, and a page with a window does not wait", async () => {
    expect(waitsForWindow()).toBe(false);
    await whenAdopted();
    removeFakeBridge();
    fake = installFakeBridge({ label: "" });
    expect(waitsForWindow()).toBe(true);
    let adopted = false;
    void whenAdopted().then(() => (adopted = true));
    await act(async () => {});
    fake.emit("overlay:state", table, null);
    await act(async () => {});
    expect(adopted).toBe(false);
    fake.emit("window:adopted", "overlay-4", null);
    await act(async () => {});
    expect(adopted).toBe(true);
  });

  it("rehearses a made-up table of six panels and leaves the page empty", async () => {
    let drawn = 0;
    const observer = new MutationObserver(() => {
      drawn = Math.max(drawn, document.querySelectorAll('[data-testid="overlay-table"] [data-hud-panel]').length);
    });
    observer.observe(document.getElementById("root")!, { childList: true, subtree: true });
    await act(async () => {
      await rehearseOverlay();
    });
    observer.disconnect();
    expect(drawn).toBe(6);
    expect(document.getElementById("root")!.childElementCount).toBe(0);
  });
});
