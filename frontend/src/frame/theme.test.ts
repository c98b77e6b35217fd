import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../test/fakeBridge";
import { getSettings } from "./settings";
import { applyThemeAtBoot, nextThemeMode, setThemeMode } from "./theme";

afterEach(removeFakeBridge);

describe("nextThemeMode", () => {
  function presses(system: "light" | "dark"): string[] {
    const modes: string[] = ["system"];
    for (let press = 0; press < 3; press++) modes.push(nextThemeMode(modes[modes.length - 1] as never, system));
    return modes;
  }

  it("goes system, light, dark, system with a dark system", () => {
    expect(presses("dark")).toEqual(["system", "light", "dark", "system"]);
  });

  it("goes system, dark, light, system with a light system", () => {
    expect(presses("light")).toEqual(["system", "dark", "light", "system"]);
  });
});

describe("setThemeMode", () => {
  it("in a browser writes the theme and keeps the mode in the sample settings", async () => {
    applyThemeAtBoot("system");
    setThemeMode("light");
    expect(document.documentElement.dataset.theme).toBe("light");
    const settings = await getSettings();
    expect(settings.themeMode).toBe("light");
    expect(settings.errorReports).toBe(true);
  });

  it("in the desktop shell tells every window and saves, logging each failure", async () => {
    const fake = installFakeBridge();
    const lines: unknown[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args));
    fake.answer("update_settings", () => Promise.reject("Could not save settings: disk full"));
    const heard: unknown[] = [];
    applyThemeAtBoot("dark");
    await Promise.resolve();
    const { listenAll } = await import("./events");
    await listenAll("theme:mode-changed", (mode) => heard.push(mode));
    setThemeMode("light");
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(document.documentElement.dataset.theme).toBe("light");
    expect(heard).toEqual(["light"]);
    expect(fake.calls).toContainEqual({ command: "update_settings", args: { patch: { themeMode: "light" } } });
    expect(lines).toEqual([{ level: "error", what: "Could not save the theme", detail: "Could not save settings: disk full" }]);
  });

  it("follows another window's choice", async () => {
    const fake = installFakeBridge();
    applyThemeAtBoot("light");
    await new Promise((resolve) => setTimeout(resolve, 0));
    fake.emit("theme:mode-changed", "dark");
    expect(document.documentElement.dataset.theme).toBe("dark");
  });
});
