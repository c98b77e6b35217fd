import { act, screen } from "@testing-library/react";
import type { Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { defaultSettings } from "../settings";
import { bootIndex } from "./bootIndex";

let fake: FakeBridge;
let lines: Record<string, unknown>[];
let settle: { resolve: (value: unknown) => void; reject: (error: unknown) => void };
let root: Root | null;
/** What happened to the page, in order: the theme written, the first render. */
let happened: string[];
let observer: MutationObserver;

beforeEach(() => {
  document.body.innerHTML = '<div id="root"></div>';
  delete document.documentElement.dataset.theme;
  root = null;
  lines = [];
  happened = [];
  fake = installFakeBridge();
  fake.answer("log_from_frontend", (args) => lines.push(args));
  fake.answer("poker_clients_running", () => []);
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("get_settings", () => new Promise((resolve, reject) => (settle = { resolve, reject })));
  observer = new MutationObserver((records) => {
    for (const record of records) happened.push(record.type === "attributes" ? "theme" : "render");
  });
  observer.observe(document.documentElement, { attributeFilter: ["data-theme"] });
  observer.observe(document.getElementById("root")!, { childList: true });
});

afterEach(async () => {
  observer.disconnect();
  await act(async () => root?.unmount());
  removeFakeBridge();
  window.history.replaceState(null, "", "/");
});

/** Starts the boot; its end is wrapped so that awaiting this does not wait for it. */
async function boot(): Promise<{ booted: Promise<void> }> {
  let booted!: Promise<void>;
  await act(async () => {
    booted = bootIndex().then((made) => {
      root = made;
    });
  });
  return { booted };
}

async function answerSettings(answer: () => void, booted: Promise<void>) {
  await act(async () => {
    answer();
    await booted;
  });
  await Promise.resolve(); // lets the observer report
}

describe("bootIndex", () => {
  it("logs from the start, draws nothing before the settings, and themes before the first render", async () => {
    const { booted } = await boot();
    expect(fake.calls.map((call) => call.command)).toEqual(["get_settings"]);
    window.dispatchEvent(new ErrorEvent("error", { message: "early", filename: "main.js", lineno: 1, colno: 2 }));
    expect(lines).toEqual([{ level: "error", what: "Uncaught error", detail: "early at main.js:1:2" }]);
    expect(document.getElementById("root")!.childElementCount).toBe(0);

    await answerSettings(() => settle.resolve({ ...defaultSettings(), themeMode: "light" }), booted);
    expect(document.documentElement.dataset.theme).toBe("light");
    expect(screen.getByRole("navigation", { name: "Main" })).toBeTruthy();
    expect(happened).toEqual(["theme", "render"]);
  });

  it("goes on with the defaults when the settings cannot be read", async () => {
    const { booted } = await boot();
    await answerSettings(() => settle.reject("Could not read the settings: denied"), booted);
    expect(lines).toContainEqual({
      level: "error",
      what: "Could not load settings",
      detail: "Could not read the settings: denied",
    });
    expect(document.documentElement.dataset.theme).toBe("dark"); // "system" on a platform without a light preference
    expect(screen.getByRole("navigation", { name: "Main" })).toBeTruthy();
  });

  it("opens the HUD window when the address names both hud and replay", async () => {
    window.history.replaceState(null, "", "/index.html?replay=5&hud=1");
    const { booted } = await boot();
    await answerSettings(() => settle.resolve(defaultSettings()), booted);
    expect(document.querySelector('[data-window="hud"]')).not.toBeNull();
    expect(screen.queryByRole("navigation", { name: "Main" })).toBeNull();
  });
});
