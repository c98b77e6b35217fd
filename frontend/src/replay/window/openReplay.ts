// Opening the replay window from the main window: the hand (or the example)
// and the list it came from go to local storage, then the window is created,
// or the open one is brought forward (full screen when asked) and told its
// new hand. In a plain browser the replay opens as a pop-up.
import { callCommand, inDesktopShell } from "../../frame/commands";
import { sendToWindow } from "../../frame/events";
import { t } from "../../frame/i18n/strings";
import { replayAddress, storeReplay, writtenTarget, type HandRef, type ReplayTarget } from "./replayTarget";

/** Opens the window on `target` with the list previous and next step through; rejects with the shell's message. */
export async function openReplay(target: ReplayTarget, list: readonly HandRef[] = [], fullScreen = false): Promise<void> {
  storeReplay(target, list);
  if (!inDesktopShell()) {
    window.open(replayAddress(target), "replay", "popup,width=1180,height=780");
    return;
  }
  const answer = await callCommand("window:open_replay", {
    target: target === "example" ? "example" : target.id,
    site: target === "example" ? null : target.site,
    fullScreen,
    title: t("Replay"),
  });
  if (answer === "shown") await sendToWindow("replay", "replay:show-hand", writtenTarget(target));
}
