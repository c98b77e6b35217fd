import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../test/fakeBridge";
import { callCommand, inDesktopShell } from "./commands";
import { logError, logWarning } from "./log";
import { pokerClientsRunning } from "./pokerClientRules";
import { DEFAULT_HAND_FILTER } from "../hands/handFilter";
import { askQuery } from "./queries/queryTable";
import { attachmentHeaders, saveFile } from "./saveFile";
import { getSettings, updateSettings } from "./settings";

afterEach(removeFakeBridge);

describe("in the desktop shell", () => {
  it("sends a command without parameters with an empty argument object", async () => {
    const fake = installFakeBridge();
    fake.answer("sites_played", () => ["pokerstars"]);
    await expect(callCommand("sites_played")).resolves.toEqual(["pokerstars"]);
    expect(fake.bridge.invoke).toHaveBeenCalledWith("sites_played", {});
  });

  it("passes the back end's error string through as the rejection", async () => {
    const fake = installFakeBridge();
    fake.answer("get_hand", () => Promise.reject("Could not read the hand: no such hand"));
    await expect(callCommand("get_hand", { id: 5 })).rejects.toBe("Could not read the hand: no such hand");
  });

  it("sends a raw body with its headers through invokeRaw", async () => {
    const fake = installFakeBridge();
    // jsdom's Blob cannot give its bytes; the web view's can.
    const file = { arrayBuffer: async () => new TextEncoder().encode("AhKd").buffer } as Blob;
    await saveFile("hands.txt", file);
    expect(fake.bridge.invoke).not.toHaveBeenCalled();
    const [command, body, headers] = vi.mocked(fake.bridge.invokeRaw).mock.calls[0];
    expect(command).toBe("save_shared_file");
    expect(new TextDecoder().decode(body as Uint8Array)).toBe("AhKd");
    expect(headers).toEqual({ "x-file-name": "hands.txt" });
  });

  it("percent-encodes an attachment's name and names a type when the browser gives none", () => {
    expect(attachmentHeaders("table #2 é.png", "")).toEqual({
      "x-file-name": "table%20%232%20%C3%A9.png",
      "x-file-type": "application/octet-stream",
    });
  });

  it("logs through log_from_frontend with the described detail", () => {
    const fake = installFakeBridge();
    logError("Could not load settings", "Could not read the settings: denied");
    const error = new Error("clipboard gone");
    error.stack = "";
    logWarning("Could not copy to the clipboard", error);
    expect(fake.calls).toEqual([
      {
        command: "log_from_frontend",
        args: { level: "error", what: "Could not load settings", detail: "Could not read the settings: denied" },
      },
      {
        command: "log_from_frontend",
        args: { level: "warning", what: "Could not copy to the clipboard", detail: "Error: clipboard gone" },
      },
    ]);
  });

  it("never throws from logging, whether the bridge throws or rejects", async () => {
    const fake = installFakeBridge();
    vi.mocked(fake.bridge.invoke).mockImplementationOnce(() => {
      throw new Error("bridge broken");
    });
    expect(() => logError("Could not save the theme", "x")).not.toThrow();
    vi.mocked(fake.bridge.invoke).mockImplementationOnce(() => Promise.reject("not allowed"));
    expect(() => logError("Could not save the theme", "x")).not.toThrow();
    await Promise.resolve(); // a rejection left unhandled would fail the test run
  });
});

describe("in a plain browser", () => {
  // The bridge is there but the desktop flag is not: nothing may reach it.
  function browserWithSpyBridge() {
    return installFakeBridge({ desktop: false });
  }

  it("reports that it is not in the desktop shell", () => {
    browserWithSpyBridge();
    expect(inDesktopShell()).toBe(false);
  });

  it("refuses to send a command", async () => {
    const fake = browserWithSpyBridge();
    await expect(callCommand("get_settings")).rejects.toMatch(/^Could not send get_settings: /);
    expect(fake.bridge.invoke).not.toHaveBeenCalled();
  });

  it("answers every wrapper from sample data and sends nothing", async () => {
    const fake = browserWithSpyBridge();
    const settings = await getSettings();
    expect(settings.themeMode).toBe("system");
    expect(settings.overlay.panelSize).toBe("m");
    await expect(pokerClientsRunning()).resolves.toEqual([]);
    await expect(askQuery("sitesPlayed")).resolves.toEqual([]);
    await expect(askQuery("handsPage", { filter: DEFAULT_HAND_FILTER, order: "newest", page: 0, size: 1 })).resolves.toMatchObject({ total: 0, hands: [] });
    expect(fake.bridge.invoke).not.toHaveBeenCalled();
    expect(fake.bridge.invokeRaw).not.toHaveBeenCalled();
  });

  it("keeps changed settings in memory, the other keys unchanged", async () => {
    browserWithSpyBridge();
    const before = await getSettings();
    const after = await updateSettings({ themeMode: "dark" });
    expect(after).toEqual({ ...before, themeMode: "dark" });
    await expect(getSettings()).resolves.toEqual(after);
  });

  it("writes log lines to the console with the raw detail", () => {
    const fake = browserWithSpyBridge();
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const detail = { code: 3 };
    logError("Could not load settings", detail);
    logWarning("Could not copy to the clipboard", "denied");
    expect(error).toHaveBeenCalledWith("Could not load settings", detail);
    expect(warn).toHaveBeenCalledWith("Could not copy to the clipboard", "denied");
    expect(fake.bridge.invoke).not.toHaveBeenCalled();
  });
});
