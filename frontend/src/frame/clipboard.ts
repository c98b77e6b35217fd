// The frame's copy operation: the web view's clipboard, answering whether the
// text went in. A missing clipboard is not a fault (plain browsers over http
// have none); a refused write is worth a warning in the log.
import { logWarning } from "./log";

/** Copies `text`: true when copied, false when there is no clipboard or it refused. */
export async function copyToClipboard(text: string): Promise<boolean> {
  const clipboard = typeof navigator === "undefined" ? undefined : navigator.clipboard;
  if (clipboard === undefined || typeof clipboard.writeText !== "function") return false;
  try {
    await clipboard.writeText(text);
    return true;
  } catch (error) {
    logWarning("Could not copy to the clipboard", error);
    return false;
  }
}
