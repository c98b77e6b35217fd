// Command wrappers of the user's data as a whole: backing it up into a folder
// the user picks, restoring such a folder, and deleting everything. In a
// browser they answer as if the user closed the picker, and deleting does
// nothing.
import { callCommand, inDesktopShell } from "./commands";
import type { RestoreOutcome as WireRestoreOutcome, RestoreProblem as WireRestoreProblem } from "./generated/commands";

/** Why a folder was refused for a restore. */
export type RestoreProblem = WireRestoreProblem;

/** The answer of `restore_backup`. */
export type RestoreOutcome = WireRestoreOutcome;

/** The failure of a restore that stopped after the data had been replaced. */
const PARTLY_RESTORED = "Could not finish restoring the backup";

/** The stamp of a backup folder: the local date and time as 2025-03-07 21-45. */
export function backupStamp(now: Date = new Date()): string {
  const two = (value: number) => String(value).padStart(2, "0");
  const day = [String(now.getFullYear()).padStart(4, "0"), two(now.getMonth() + 1), two(now.getDate())].join("-");
  return `${day} ${two(now.getHours())}-${two(now.getMinutes())}`;
}

/** `back_up_data` {stamp}: the new backup folder's path, or null when the picker was closed. */
export async function backUpData(stamp: string): Promise<string | null> {
  if (inDesktopShell()) return callCommand("back_up_data", { stamp });
  return null;
}

/** `restore_backup`: what became of the restore. */
export async function restoreBackup(): Promise<RestoreOutcome> {
  if (inDesktopShell()) return callCommand("restore_backup");
  return { kind: "cancelled" };
}

/** `delete_all_data`: deletes the settings and the database. */
export async function deleteAllData(): Promise<void> {
  if (inDesktopShell()) await callCommand("delete_all_data");
}

/** True when a failure of `restore_backup` came after the data had been replaced. */
export function restoredPartly(error: unknown): boolean {
  return typeof error === "string" && error.startsWith(PARTLY_RESTORED);
}
