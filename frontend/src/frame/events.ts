// Events of one window. Every event, from the back end or from a page, goes
// through the desktop shell, which hands it to the pages of all windows with the
// label of the window it is addressed to; the bridge keeps addressed events from
// listeners that want only this window's. In a plain browser no event ever
// arrives and listening answers at once with a stop that does nothing.
import { useEffect, useRef } from "react";
import { desktopBridge, inDesktopShell, type Unlisten } from "./bridge";
import { callCommand, type CommandArgs } from "./commands";
import type { Events } from "./generated/commands";
import { logError } from "./log";

export type { Unlisten } from "./bridge";

/** An event a window may hear, by the name the back end's list declares. */
export type EventName = keyof Events;
/** What an event carries. */
export type EventPayload<E extends EventName> = Events[E];
export type EventHandler<E extends EventName> = (payload: EventPayload<E>) => void;
export type Listen = <E extends EventName>(event: E, handler: EventHandler<E>) => Promise<Unlisten>;

const NO_BRIDGE = "the desktop application's event bridge is missing";
const EMIT = "event:emit";
const EMIT_TO = "event:emit_to";

/** Listens to every occurrence of the event, whichever window it is addressed to. */
export function listenAll<E extends EventName>(event: E, handler: EventHandler<E>): Promise<Unlisten> {
  return listen(event, handler, false);
}

/** Listens to the occurrences of the event addressed to this window (or to all windows). */
export function listenHere<E extends EventName>(event: E, handler: EventHandler<E>): Promise<Unlisten> {
  return listen(event, handler, true);
}

/** Sends an event to the pages of every window, this one included. */
export function sendToAll<E extends EventName>(event: E, payload: EventPayload<E>): Promise<void> {
  return send(EMIT, { event, payload });
}

/** Sends an event addressed to the page of the window with that label. */
export function sendToWindow<E extends EventName>(label: string, event: E, payload: EventPayload<E>): Promise<void> {
  return send(EMIT_TO, { target: label, event, payload });
}

/**
 * Listens while the calling component is shown: the listener starts on mount and
 * stops on unmount, also when the listen promise resolves only after the unmount.
 * A failure to listen is logged with `failure`, a sentence that begins "Could not listen for".
 */
export function useEventListener<E extends EventName>(
  listen: Listen,
  event: E,
  handler: EventHandler<E>,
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

function listen<E extends EventName>(event: E, handler: EventHandler<E>, onlyHere: boolean): Promise<Unlisten> {
  if (!inDesktopShell()) return Promise.resolve(() => {});
  const bridge = desktopBridge();
  if (bridge === null) return Promise.reject(NO_BRIDGE);
  try {
    // The bridge hands payloads over untyped; the event list says what each carries.
    return bridge.listen(event, (payload) => deliver(event, handler, payload as EventPayload<E>), { onlyHere });
  } catch (error) {
    return Promise.reject(error);
  }
}

// A failing handler is logged here, so that it neither reaches the bridge nor
// keeps the event from the page's other listeners.
function deliver<E extends EventName>(event: E, handler: EventHandler<E>, payload: EventPayload<E>): void {
  try {
    handler(payload);
  } catch (error) {
    logError(`Could not handle the event ${event}`, error);
  }
}

async function send<N extends typeof EMIT | typeof EMIT_TO>(command: N, args: CommandArgs<N>): Promise<void> {
  if (!inDesktopShell()) return;
  await callCommand<typeof EMIT | typeof EMIT_TO>(command, args);
}
