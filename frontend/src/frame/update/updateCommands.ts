// Command wrappers of updates: looking for a newer release, downloading its
// package and installing it, and the application's version. Outside the
// desktop shell the check answers null, the other two do nothing and there is
// no version.
import { callCommand, inDesktopShell } from "../commands";

/** What `check_for_update` answers when a newer release exists. */
export interface UpdateInfo {
  version: string;
  currentVersion: string;
  notes: string | null;
  required: boolean;
}

/** The payload of "update-progress". */
export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

/** `check_for_update`: the newer release, or null. */
export async function checkForUpdate(): Promise<UpdateInfo | null> {
  if (!inDesktopShell()) return null;
  return callCommand("check_for_update");
}

/** `download_update`: the found release's package, fetched ahead of time. */
export async function downloadUpdate(): Promise<void> {
  if (inDesktopShell()) await callCommand("download_update");
}

/** `install_update`: installs and restarts; on success the window goes away. */
export async function installUpdate(): Promise<void> {
  if (inDesktopShell()) await callCommand("install_update");
}

/** The application's version as the shell reports it; null outside it or when it cannot be asked. */
export async function appVersion(): Promise<string | null> {
  if (!inDesktopShell()) return null;
  return callCommand("app:version").catch(() => null);
}
