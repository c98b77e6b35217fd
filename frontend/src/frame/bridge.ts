// The desktop shell's side of the page: before any page script runs it sets the
// desktop flag and puts its command bridge on the window. In a plain browser
// both are absent. Everything here runs on the page's single script thread.

/** Stops a listener that the bridge set up. */
export type Unlisten = () => void;

/** Which occurrences of an event a listener hears. */
export interface ListenOptions {
  /**
   * True (also when left out): only those addressed to this window or to all
   * windows. False: every occurrence, whichever window it is addressed to.
   */
  onlyHere?: boolean;
}

/** What the desktop shell offers the page. */
export interface DesktopBridge {
  /**
   * The label of the window the page runs in ("main", "replay", "hud", ...);
   * empty while a page loaded ahead of time waits for a window to take it.
   */
  readonly label: string;
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  invokeRaw(
    command: string,
    body: ArrayBuffer | Uint8Array,
    headers: Record<string, string>,
  ): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void, options?: ListenOptions): Promise<Unlisten>;
}

declare global {
  interface Window {
    __TARSK_DESKTOP__?: boolean;
    __TARSK__?: DesktopBridge;
  }
}

/** True when the page is shown by the desktop shell. */
export function inDesktopShell(): boolean {
  return typeof window !== "undefined" && window.__TARSK_DESKTOP__ === true;
}

/** The shell's bridge, or null when the page has none. */
export function desktopBridge(): DesktopBridge | null {
  return typeof window !== "undefined" ? (window.__TARSK__ ?? null) : null;
}
