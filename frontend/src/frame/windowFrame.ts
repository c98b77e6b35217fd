// The calling window's own frame, through the desktop shell: its title, and a
// close by the user that waits for the page. In a plain browser the document's
// title is set instead, and a page that wants to save before it goes does so
// when it is hidden.
import { inDesktopShell } from "./bridge";
import { callCommand } from "./commands";
import { listenHere, type Unlisten } from "./events";
import { logWarning } from "./log";

const CLOSE_REQUESTED = "window:close-requested";

/** Gives the window its title. */
export async function setWindowTitle(title: string): Promise<void> {
  if (!inDesktopShell()) {
    document.title = title;
    return;
  }
  await callCommand("window:set_title", { title });
}

/**
 * Has the user's close of the window wait for `beforeClose`: the window goes
 * once it has ended (also when it fails), or when the shell's wait is over. In
 * a plain browser it runs when the page is hidden. Resolves with the stop.
 */
export async function askBeforeClose(beforeClose: () => Promise<unknown>): Promise<Unlisten> {
  if (!inDesktopShell()) {
    const hidden = () => {
      if (document.visibilityState === "hidden") void beforeClose().catch(() => {});
    };
    document.addEventListener("visibilitychange", hidden);
    return () => document.removeEventListener("visibilitychange", hidden);
  }
  let closing = false;
  const stop = await listenHere(CLOSE_REQUESTED, () => {
    if (closing) return;
    closing = true;
    void beforeClose()
      .catch(() => {})
      .then(() => callCommand("window:close", {}))
      .catch(() => {});
  });
  try {
    await callCommand("window:ask_before_close", { ask: true });
  } catch (error) {
    stop();
    throw error;
  }
  return () => {
    stop();
    void callCommand("window:ask_before_close", { ask: false }).catch(() => {});
  };
}

/**
 * Brings the window forward (the keyboard and above every other window) or,
 * with `on` false, lets it be covered again; a window that records its own
 * table keeps drawing while it is in front. A failure is logged and otherwise
 * ignored; nothing happens in a plain browser.
 */
export async function bringWindowForward(on: boolean): Promise<void> {
  if (!inDesktopShell()) return;
  await callCommand("window:bring_forward", { on }).catch((error: unknown) => logWarning("Could not bring the window forward", error));
}
