// The shell may load a page ahead of time, before any window is there for it,
// so that the window that opens next takes a page already loaded. Such a page
// has the empty label until a window takes it, and then hears "window:adopted".
import { desktopBridge } from "../bridge";

/** Whether the page was loaded ahead of time and no window has taken it yet. */
export function waitsForWindow(): boolean {
  return desktopBridge()?.label === "";
}

/** Resolves once the page runs in a window of its own: at once unless it waits to be taken. */
export function whenAdopted(): Promise<void> {
  const bridge = desktopBridge();
  if (bridge === null || bridge.label !== "") return Promise.resolve();
  return new Promise((resolve) => {
    void bridge.listen("window:adopted", () => resolve(), { onlyHere: false });
  });
}
