// Events of one window. The back end's events arrive through the desktop
// shell's bridge; events that one window's page sends to others travel over a
// broadcast channel between the pages of the application. In a plain browser no
// event ever arrives and listening answers at once with a stop that does nothing.
import { useEffect, useRef } from "react";
import { desktopBridge, inDesktopShell, type Unlisten } from "./bridge";
import { logError } from "./log";

export type { Unlisten } from "./bridge";
export type EventHandler = (payload: unknown) => void;
export type Listen = (event: string, handler: EventHandler) => Promise<Unlisten>;

const CHANNEL_NAME = "tarsk-hud:events";
const NO_BRIDGE = "the desktop application's event bridge is missing";
const NO_CHANNEL = "this web view cannot send events between windows";

/** One page-to-page event; `to` is the window label it is addressed to, or null for all. */
interface PageEvent {
  to: string | null;
  event: string;
  payload: unknown;
}

interface PageListener {
  event: string;
  handler: EventHandler;
  onlyHere: boolean;
}

let windowLabel: string | null = null;
let channel: BroadcastChannel | null = null;
const pageListeners = new Set<PageListener>();

/** Names the window this page runs in ("main", "replay", "hud"), for addressed events. */
export function setWindowLabel(label: string | null): void {
  windowLabel = label;
}

/** Listens to every occurrence of the event, whichever window it is addressed to. */
export function listenAll(event: string, handler: EventHandler): Promise<Unlisten> {
  return listen(event, handler, false);
}

/** Listens to the occurrences of the event addressed to this window (or to all windows). */
export function listenHere(event: string, handler: EventHandler): Promise<Unlisten> {
  return listen(event, handler, true);
}

/** Sends an event to the pages of every window, this one included. */
export function sendToAll(event: string, payload: unknown): Promise<void> {
  return sendFromPage({ to: null, event, payload });
}

/** Sends an event to the page of the window with that label. */
export function sendToWindow(label: string, event: string, payload: unknown): Promise<void> {
  return sendFromPage({ to: label, event, payload });
}

/**
 * Listens while the calling component is shown: the listener starts on mount and
 * stops on unmount, also when the listen promise resolves only after the unmount.
 * A failure to listen is logged with `failure`, a sentence that begins "Could not listen for".
 */
export function useEventListener(
  listen: Listen,
  event: string,
  handler: EventHandler,
  failure: string,
): void {
  const latest = useRef(handler);
  useEffect(() => {
    latest.current = handler;
  });
  useEffect(() => {
    let gone = false;
    let stop: Unlisten | null = null;
    listen(event, (payload) => {
      if (!gone) latest.current(payload);
    }).then(
      (unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      },
      (error: unknown) => logError(failure, error),
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [listen, event, failure]);
}

function listen(event: string, handler: EventHandler, onlyHere: boolean): Promise<Unlisten> {
  if (!inDesktopShell()) return Promise.resolve(() => {});
  const bridge = desktopBridge();
  if (bridge === null) return Promise.reject(NO_BRIDGE);
  const stopPage = listenToPages({ event, handler, onlyHere });
  let fromShell: Promise<Unlisten>;
  try {
    fromShell = bridge.listen(event, handler);
  } catch (error) {
    fromShell = Promise.reject(error);
  }
  return fromShell.then(
    (stopShell) => () => {
      stopShell();
      stopPage();
    },
    (error: unknown) => {
      stopPage();
      throw error;
    },
  );
}

function listenToPages(listener: PageListener): Unlisten {
  pageListeners.add(listener);
  openChannel();
  return () => {
    pageListeners.delete(listener);
  };
}

function sendFromPage(message: PageEvent): Promise<void> {
  if (!inDesktopShell()) return Promise.resolve();
  try {
    const open = openChannel();
    if (open === null) return Promise.reject(NO_CHANNEL);
    open.postMessage(message);
  } catch (error) {
    return Promise.reject(error);
  }
  // A broadcast channel does not echo to its sender: this page hears its own events here.
  deliver(message);
  return Promise.resolve();
}

function openChannel(): BroadcastChannel | null {
  if (channel !== null) return channel;
  if (typeof BroadcastChannel === "undefined") return null;
  channel = new BroadcastChannel(CHANNEL_NAME);
  channel.onmessage = (message: MessageEvent) => {
    if (isPageEvent(message.data)) deliver(message.data);
  };
  return channel;
}

function deliver(message: PageEvent): void {
  const forThisWindow = message.to === null || message.to === windowLabel;
  for (const listener of [...pageListeners]) {
    if (listener.event !== message.event) continue;
    if (listener.onlyHere && !forThisWindow) continue;
    try {
      listener.handler(message.payload);
    } catch (error) {
      logError(`Could not handle the event ${message.event}`, error);
    }
  }
}

function isPageEvent(data: unknown): data is PageEvent {
  if (typeof data !== "object" || data === null) return false;
  const candidate = data as Partial<PageEvent>;
  return (
    typeof candidate.event === "string" &&
    (candidate.to === null || typeof candidate.to === "string")
  );
}
