// Opening the log or the data folder in the desktop's file manager, and what the
// user is told when nothing could open it: why, and the folder's path, so the
// user can go there by hand.
import { useCallback, useState } from "react";
import { callCommand, inDesktopShell } from "./commands";
import { describeError } from "./describeError";
import type { FolderPaths } from "./generated/commands";
import { openDataFolder, openLogFolder } from "./frameCommands";
import { logError } from "./log";

export type AppFolder = "log" | "data";

/** Why a folder did not open, and where it is (null when even that is not known). */
export interface FolderFailure {
  cause: string;
  path: string | null;
}

const WHAT: Record<AppFolder, string> = {
  log: "Could not open the log folder",
  data: "Could not open the data folder",
};

/** `folder_paths`: where the log and the data folders are; nothing in a browser. */
async function folderPaths(): Promise<FolderPaths> {
  if (inDesktopShell()) return callCommand("folder_paths");
  return { log: null, data: null };
}

/** The cause of a failure the back end answered as "<what failed>: <cause>". */
export function failureCause(error: unknown, what: string): string {
  const text = describeError(error);
  return text.startsWith(`${what}: `) ? text.slice(what.length + 2) : text;
}

/** Opens the folder; null once it opened, else why not and where the folder is. */
export async function openAppFolder(folder: AppFolder): Promise<FolderFailure | null> {
  try {
    await (folder === "log" ? openLogFolder() : openDataFolder());
    return null;
  } catch (error) {
    logError(WHAT[folder], error);
    const path = await folderPaths().then(
      (paths) => paths[folder],
      () => null,
    );
    return { cause: failureCause(error, WHAT[folder]), path };
  }
}

/** A control's way to open a folder: the action, and the failure of its last try (cleared by the next). */
export function useFolderOpening(open: () => Promise<FolderFailure | null>): [() => void, FolderFailure | null] {
  const [failure, setFailure] = useState<FolderFailure | null>(null);
  const run = useCallback(() => {
    setFailure(null);
    void open().then(setFailure);
  }, [open]);
  return [run, failure];
}
