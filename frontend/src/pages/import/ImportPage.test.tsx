import { act, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { MainFrame } from "../../frame/MainFrame";
import type { ImportReport } from "../../frame/import/importCommands";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { defaultSettings, type Settings } from "../../frame/settings";
import { SettingsPage } from "../settings/SettingsPage";
import { ImportPage } from "./ImportPage";
import { reportLines, reportTitle } from "./reportLines";

vi.setConfig({ testTimeout: 30_000 });

const EMPTY: ImportReport = {
  filesRead: 0,
  imported: 0,
  duplicates: 0,
  notYours: 0,
  notYoursPlayedBy: [],
  notYoursSites: {},
  refused: [],
  summaries: 0,
  summariesSkipped: 0,
  skipped: [],
  importId: null,
  cancelled: false,
  tooManyFiles: false,
};

describe("the report of an import", () => {
  it.each([
    ["already stored", { duplicates: 40 }, "Nothing new imported", ["All 40 hands were already in your library"]],
    [
      "another player's hands",
      { notYours: 12, notYoursPlayedBy: ["FriendOfMine"], notYoursSites: { FriendOfMine: ["pokerstars"] } },
      "No hands of yours found",
      ["12 hands were played by FriendOfMine, not one of your accounts (not kept)"],
    ],
    ["summaries only", { summaries: 3 }, "Import finished", ["3 tournament summaries read: names, places and prizes"]],
    [
      "many files skipped",
      { skipped: ["a", "b", "c", "d", "e"].map((file) => ({ file: `${file}.docx`, why: "notHandHistory" as const })) },
      "Nothing new imported",
      ["5 files were not PokerStars hand histories: a.docx, b.docx, c.docx and 2 more"],
    ],
    [
      "archive entries left out",
      {
        skipped: [
          { file: "old.zip \u203a inner.zip", why: "nestedArchive" as const },
          { file: "old.zip \u203a locked.txt", why: "encrypted" as const },
          { file: "broken.zip", why: "damaged" as const },
        ],
        tooManyFiles: true,
      },
      "Nothing new imported",
      [
        "1 file was damaged and could not be unpacked: broken.zip",
        "1 file was locked with a password: old.zip \u203a locked.txt",
        "1 archive inside an archive was not opened: old.zip \u203a inner.zip",
        "Only the first 20,000 files were read. Import the rest on their own.",
      ],
    ],
    ["cancelled", { imported: 1, cancelled: true }, "Import stopped", ["1 hand imported", "Stopped before the end. Hands imported by then are kept."]],
    ["nothing at all", {}, "Nothing new imported", ["No hand history files were found there."]],
  ])("reads right when %s", (_what, parts, title, lines) => {
    const report = { ...EMPTY, ...parts } as ImportReport;
    expect(reportTitle(report)).toBe(title);
    expect(reportLines(report).map((line) => line.text)).toEqual(lines);
  });
});

let fake: FakeBridge;
let stored: Settings;
let finishImport: (report: ImportReport) => void;

beforeEach(() => {
  fake = installFakeBridge();
  stored = defaultSettings();
  fake.answer("poker_clients_running", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("detect_sites", () => []);
  fake.answer("get_settings", () => stored);
  fake.answer("screen_name_suggestions", () => []);
  fake.answer("database_problem", () => null);
  fake.answer("list_imports", () => []);
  fake.answer("hands_by_site", () => [{ site: "pokerstars", hands: 0 }]);
  fake.answer("import_hands", () => new Promise<ImportReport>((resolve) => (finishImport = resolve)));
});
afterEach(removeFakeBridge);

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

async function showFrame(reopen = "settings") {
  render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={stored} pages={{ settings: SettingsPage, import: ImportPage }} reopen={reopen} />
    </PokerClientRulesProvider>,
  );
  await settle();
  await settle();
}

describe("dropping files on the main window", () => {
  it("shows the overlay, opens the Import page with progress, ignores a second drop and shows the report", async () => {
    await showFrame();
    act(() => fake.emit("drag-drop", { kind: "enter", paths: ["/home/ann/notes.docx"] }, "main"));
    expect(screen.getByTestId("drop-overlay").textContent).toContain(
      "Only hand history .txt files, or .zip archives of them, can be imported",
    );
    act(() => fake.emit("drag-drop", { kind: "enter", paths: ["/home/ann/old", "/home/ann/HH1.TXT", "/home/ann/a.docx"] }, "main"));
    expect(screen.getByTestId("drop-overlay").textContent).toContain("Drop to import 2 items");

    await act(async () => fake.emit("drag-drop", { kind: "drop", paths: ["/home/ann/old.zip"] }, "main"));
    await settle();
    expect(screen.queryByTestId("drop-overlay")).toBeNull();
    expect(screen.getByTestId("import-page")).toBeDefined();
    expect(screen.getByTestId("import-progress").textContent).toContain("Looking for hand histories…");
    act(() => fake.emit("import-progress", { filesDone: 1, filesTotal: 3, imported: 120 }));
    expect(screen.getByTestId("import-progress").textContent).toContain("Reading 1 of 3 files · 120 hands");

    act(() => fake.emit("drag-drop", { kind: "enter", paths: ["/home/ann/more.txt"] }, "main"));
    expect(screen.getByTestId("drop-overlay").textContent).toContain("An import is already running");
    await act(async () => fake.emit("drag-drop", { kind: "drop", paths: ["/home/ann/more.txt"] }, "main"));
    expect(fake.calls.filter((call) => call.command === "import_hands").map((call) => call.args)).toEqual([
      { paths: ["/home/ann/old.zip"] },
    ]);

    fake.answer("list_imports", () => [{ id: 4, importedAt: "2026-03-07 09:05:00", files: ["old.zip"], hands: 360 }]);
    await act(async () => finishImport({ ...EMPTY, filesRead: 3, imported: 360, importId: 4 }));
    await settle();
    expect(screen.queryByTestId("import-progress")).toBeNull();
    const report = within(screen.getByTestId("import-report"));
    expect(report.getByText("Import finished")).toBeDefined();
    expect(report.getByText("360 hands imported")).toBeDefined();
    expect(screen.getByTestId("import-row").textContent).toContain("360 hands");
  });

  it("shows the failure of an import in a dialog", async () => {
    fake.answer("import_hands", () => Promise.reject("Could not import the hands: the database is not open"));
    await showFrame();
    await act(async () => fake.emit("drag-drop", { kind: "drop", paths: ["/home/ann/a.txt"] }, "main"));
    await settle();
    const dialog = within(screen.getByRole("dialog"));
    expect(dialog.getByText("The import could not run")).toBeDefined();
    expect(dialog.getByText("Could not import the hands: the database is not open")).toBeDefined();
  });
});

describe("deleting a site's data", () => {
  it("offers every site whose hands are stored, GGPoker included, and deletes the one chosen", async () => {
    fake.answer("hands_by_site", () => [
      { site: "pokerstars", hands: 1380 },
      { site: "ggpoker", hands: 12 },
    ]);
    fake.answer("delete_site_data", () => ({ ...stored, unreadSites: ["ggpoker"] }));
    await showFrame("import");
    await act(async () => screen.getByRole("button", { name: "Delete a site's data…" }).click());
    const dialog = within(screen.getByRole("dialog"));
    expect(dialog.getAllByRole("radio")).toHaveLength(2);
    expect(dialog.getByText("12 hands")).toBeDefined();
    await act(async () => dialog.getByRole("radio", { name: /GGPoker/ }).click());
    await act(async () => dialog.getByRole("button", { name: "Delete GGPoker data" }).click());
    await settle();
    expect(fake.calls.filter((call) => call.command === "delete_site_data").map((call) => call.args)).toEqual([{ site: "ggpoker" }]);
  });
});
