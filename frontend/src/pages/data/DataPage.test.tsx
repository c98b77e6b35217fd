import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { backupStamp, type RestoreOutcome } from "../../frame/dataCommands";
import { pageReload } from "../../frame/i18n/strings";
import { MainFrame } from "../../frame/MainFrame";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { SettingsPage } from "../settings/SettingsPage";
import { DataPage } from "./DataPage";
import { summaryLine } from "./dataTexts";

vi.setConfig({ testTimeout: 30_000 });

describe("the data summary line", () => {
  it.each([
    [{ hands: null, bytes: 245760 }, "240 KB"],
    [{ hands: 58, bytes: 1572864 }, "58 hands · 1.5 MB"],
    [{ hands: 1, bytes: 900 }, "1 hand · 900 bytes"],
  ])("reads %j as %s", (summary, text) => {
    expect(summaryLine(summary)).toBe(text);
  });
});

describe("the backup stamp", () => {
  it("is the local date and time with every part zero-padded", () => {
    expect(backupStamp(new Date(2025, 2, 7, 9, 5))).toBe("2025-03-07 09-05");
    expect(backupStamp(new Date(2025, 11, 31, 21, 45))).toBe("2025-12-31 21-45");
  });
});

let fake: FakeBridge;
let reloads: number;

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("detect_sites", () => []);
  fake.answer("get_settings", () => defaultSettings());
  fake.answer("screen_name_suggestions", () => []);
  fake.answer("database_problem", () => null);
  fake.answer("data_summary", () => ({ hands: 58, bytes: 1572864 }));
  reloads = 0;
  vi.spyOn(pageReload, "now").mockImplementation(() => {
    reloads += 1;
  });
});
afterEach(() => {
  removeFakeBridge();
  vi.restoreAllMocks();
  window.sessionStorage.clear();
});

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

async function showDataPage() {
  render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={defaultSettings()} pages={{ settings: SettingsPage, "settings-data": DataPage }} reopen="settings-data" />
    </PokerClientRulesProvider>,
  );
  await settle();
  await settle();
}

const click = async (name: string | RegExp, within_: ReturnType<typeof within> | typeof screen = screen) => {
  await act(async () => fireEvent.click(within_.getByRole("button", { name })));
  await settle();
};

describe("the Your data page", () => {
  it("shows the summary and backs up, saying where, or nothing when the picker was closed", async () => {
    let folder: string | null = null;
    fake.answer("back_up_data", () => folder);
    await showDataPage();
    expect(screen.getByTestId("data-summary").textContent).toBe("58 hands · 1.5 MB");

    await click("Back up…");
    expect(fake.calls.filter((call) => call.command === "back_up_data")[0].args).toEqual({ stamp: backupStamp() });
    expect(screen.getByText("Copies your data to a folder you choose, such as a USB stick or a new computer.")).toBeDefined();

    folder = "/media/stick/Tarsk HUD backup 2025-03-07 21-45";
    await click("Back up…");
    expect(screen.getByTestId("backup-saved").textContent).toBe("Saved to /media/stick/Tarsk HUD backup 2025-03-07 21-45");

    fake.answer("back_up_data", () => Promise.reject("Could not back up the data: No space left on device"));
    await click("Back up…");
    expect(screen.getByText("The backup could not be saved. Try another folder.")).toBeDefined();
  });

  it("answers a data folder that could not be opened with why and where it is, and clears that on the next try", async () => {
    const data = "/home/ann/.local/share/app.tarsk.hud";
    fake.answer("open_data_folder", () => Promise.reject("Could not open the data folder: no application to open it was found"));
    fake.answer("folder_paths", () => ({ log: "/home/ann/.local/state/app.tarsk.hud/logs", data }));
    await showDataPage();
    expect(screen.queryByTestId("data-folder-failure")).toBeNull();
    await click("Open data folder");
    await settle();
    const failure = screen.getByTestId("data-folder-failure").textContent;
    expect(failure).toContain("The folder could not be opened: no application to open it was found.");
    expect(failure).toContain(data);

    fake.answer("open_data_folder", () => null);
    await click("Open data folder");
    expect(screen.queryByTestId("data-folder-failure")).toBeNull();
  });

  it("keeps the restore dialog open with the reason of a refusal, and closes it when the next try is cancelled", async () => {
    const outcomes: RestoreOutcome[] = [{ kind: "refused", problem: { kind: "newer", found: 30, supported: 26 } }, { kind: "cancelled" }];
    fake.answer("restore_backup", () => outcomes.shift());
    await showDataPage();
    await click("Restore…");
    const dialog = within(screen.getByRole("dialog"));
    await click("Choose the backup…", dialog);
    expect(dialog.getByText("That backup was made by a newer version of Tarsk HUD. Update the app, then restore it.")).toBeDefined();
    await click("Choose another folder…", dialog);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(reloads).toBe(0);
  });

  it("says whether a failed restore changed the data", async () => {
    fake.answer("restore_backup", () => Promise.reject("Could not restore the backup: Permission denied"));
    await showDataPage();
    await click("Restore…");
    const dialog = within(screen.getByRole("dialog"));
    await click("Choose the backup…", dialog);
    expect(dialog.getByText("The backup could not be restored. Your data was not changed.")).toBeDefined();

    fake.answer("restore_backup", () => Promise.reject("Could not finish restoring the backup: Permission denied"));
    await click("Choose another folder…", dialog);
    expect(
      dialog.getByText("The backup was only partly restored, so your data changed. What was here before is kept in the data folder, under backups."),
    ).toBeDefined();
  });

  it("reloads on this page after a restore, which then says what happened", async () => {
    fake.answer("restore_backup", () => ({ kind: "restored" }));
    await showDataPage();
    await click("Restore…");
    await click("Choose the backup…", within(screen.getByRole("dialog")));
    expect(reloads).toBe(1);
    expect(window.sessionStorage.getItem("tarsk-hud.reopen-page")).toBe("settings-data");
    expect(window.sessionStorage.getItem("tarsk-hud.data-notice")).toBe("restored");
  });

  it("deletes everything only after the confirmation, and shows a failure in the dialog", async () => {
    fake.answer("delete_all_data", () => Promise.reject("Could not delete the data: Device or resource busy"));
    await showDataPage();
    await click("Delete all data…");
    const dialog = within(screen.getByRole("dialog"));
    expect(fake.calls.some((call) => call.command === "delete_all_data")).toBe(false);
    await click("Delete everything", dialog);
    expect(dialog.getByText("Not everything could be deleted. Close anything that has the data folder open, and try again.")).toBeDefined();
    expect(reloads).toBe(0);

    fake.answer("delete_all_data", () => null);
    await click("Delete everything", dialog);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(reloads).toBe(1);
  });
});

describe("the page after the reload that follows a restore", () => {
  it("says once what happened", async () => {
    vi.resetModules();
    window.sessionStorage.setItem("tarsk-hud.data-notice", "restored");
    // A fresh load of the front-end: every module anew, as after the reload.
    const { setUpStrings } = await import("../../frame/i18n/strings");
    setUpStrings("en", []);
    const { DataPage: FreshDataPage } = await import("./DataPage");
    const { MainFrame: FreshFrame } = await import("../../frame/MainFrame");
    const { PokerClientRulesProvider: FreshRules } = await import("../../frame/pokerClientRules");
    render(
      <FreshRules>
        <FreshFrame initialSettings={defaultSettings()} pages={{ "settings-data": FreshDataPage }} reopen="settings-data" />
      </FreshRules>,
    );
    await settle();
    expect(screen.getByTestId("data-notice").textContent).toContain("The backup was restored");
    expect(window.sessionStorage.getItem("tarsk-hud.data-notice")).toBeNull();
  });
});
