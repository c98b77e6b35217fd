// Command wrappers of the main window's frame: the database problem, the
// settings reset at start, the data summary, the folders it opens and the HUD
// switch. In a browser they answer
// from the frame's samples.
import { callCommand, inDesktopShell } from "./commands";
import type { DataSummary, DatabaseProblem } from "./frameShapes";
import { changeBrowserSettings, settingsFromAnswer, type Settings } from "./settings";

const loadSamples = () => import("../browser/frameSamples");

/** `database_problem`: why the database did not open, or null. */
export async function databaseProblem(): Promise<DatabaseProblem | null> {
  if (inDesktopShell()) return callCommand("database_problem").then(readDatabaseProblem);
  return (await loadSamples()).sampleDatabaseProblem;
}

/** The event the back end sends when the database's problem changed: the problem, or null once it is gone. */
export const DATABASE_PROBLEM_EVENT = "database:problem";

/** The problem an answer or an event carries: an object with a text `kind`, else none. */
export function readDatabaseProblem(payload: unknown): DatabaseProblem | null {
  if (typeof payload !== "object" || payload === null) return null;
  const { kind } = payload as { kind?: unknown };
  return typeof kind === "string" ? (payload as DatabaseProblem) : null;
}

/** `settings_reset`: the name the unreadable settings file was kept under at start, or null; null in a browser. */
export async function settingsReset(): Promise<string | null> {
  if (inDesktopShell()) return callCommand("settings_reset");
  return null;
}

/** `data_summary`: the number of stored hands and the size on disk. */
export async function dataSummary(): Promise<DataSummary> {
  if (inDesktopShell()) return callCommand("data_summary");
  return { ...(await loadSamples()).sampleDataSummary };
}

/** `open_log_folder`: opens the log folder in the file manager; nothing in a browser. */
export async function openLogFolder(): Promise<void> {
  if (inDesktopShell()) await callCommand("open_log_folder");
}

/** `open_data_folder`: opens the data folder in the file manager; nothing in a browser. */
export async function openDataFolder(): Promise<void> {
  if (inDesktopShell()) await callCommand("open_data_folder");
}

/** `set_hud` {on}: switches the HUD over live tables and answers the whole settings. */
export async function setHud(on: boolean): Promise<Settings> {
  if (inDesktopShell()) return callCommand("set_hud", { on }).then(settingsFromAnswer);
  return changeBrowserSettings((settings) => {
    settings.overlay.live = on;
  });
}
