// Saving what a page shows as a file: the shared name of exported files and the
// save itself, a dialog of the back end in the desktop shell and a download in a
// browser.
import { logError } from "../log";
import { saveFile } from "../saveFile";
import { slugOf } from "./slug";

/** The media types of exported files. */
export type ExportType = "text/csv" | "text/plain";

/** "tarsk-hud-<slug>-<year-month-day>.<extension>", the date on the computer's own calendar. */
export function exportFileName(title: string, extension: string, date: Date = new Date()): string {
  const slug = slugOf(title) || "report";
  const day = [
    String(date.getFullYear()).padStart(4, "0"),
    String(date.getMonth() + 1).padStart(2, "0"),
    String(date.getDate()).padStart(2, "0"),
  ].join("-");
  return `tarsk-hud-${slug}-${day}.${extension}`;
}

/**
 * True when saved, false when the user cancelled; a failure is logged and passed
 * on. An exported text is a list of hands (a table is CSV), so its dialog speaks
 * of hands.
 */
export async function saveExport(name: string, text: string, type: ExportType): Promise<boolean> {
  try {
    return await saveFile(name, new TextEncoder().encode(text), `${type};charset=utf-8`, type === "text/plain");
  } catch (error) {
    logError("Could not save the file", error);
    throw error;
  }
}
