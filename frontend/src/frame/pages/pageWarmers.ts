// Pages drawn once ahead of time. A page's first drawing after start-up is
// much slower than the next ones: its code has not run yet, its styles were
// never matched, the font faces it uses are not loaded and its words never
// measured. While the window is idle after start-up, each page warmer draws a
// made-up copy of its page off screen, has it laid out and takes it away again,
// all within one task: nothing of it is ever painted, read out or clickable, and
// the page the user opens later finds all of that ready. A warmer may also ask
// ahead, through the query cache, the first answer its page will need; the
// frame also has it ask at once when the user opens its page, so that the
// page's first requests leave with the click rather than after its first
// drawing, which the page shown before can hold up for a second just after
// start-up.
import { useEffect, useRef, useState, type ComponentType, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { logWarning } from "../log";
import type { PageId } from "./pageTable";

export interface AheadProps {
  /** Ask now, without waiting for a quiet moment: the user is opening the page. */
  now?: boolean;
}

export interface PageWarmer {
  /** The page it prepares; a page already shown is not prepared again. */
  page: PageId;
  /** A made-up copy of the page's drawing; it is rendered outside the frame, without its context. */
  draw?: () => ReactNode;
  /**
   * Rendered inside the frame from the warmer's turn on: asks ahead, with the
   * frame's state, what the page asks first. It draws nothing.
   */
  Ahead?: ComponentType<AheadProps>;
}

/**
 * How long after the frame's start the ask-aheads are rendered. They wait for
 * a quiet moment themselves, and the back end answers them while the window
 * draws, so they go well before the drawings: a page's slow answers are then
 * kept by the time a user reaches for it.
 */
export const ASK_AHEAD_AFTER_MS = 500;
/** How long after the frame's start the warmers wait before their first idle moment. */
export const WARM_AFTER_MS = 1000;
/** The longest an idle moment is waited for before a warmer runs anyway. */
const IDLE_WAIT_MS = 3000;
/**
 * The width the copies are laid out at: wide enough for every optional part of
 * a page to show, so that all of it is prepared.
 */
const WARM_WIDTH_PX = 2400;

/** Draws the warmer's copy off screen, lays it out and takes it away, in one task; false when it failed. */
export function warmPage(warmer: PageWarmer, parent: HTMLElement = document.body): boolean {
  const draw = warmer.draw;
  if (draw === undefined) return true;
  const host = document.createElement("div");
  host.setAttribute("aria-hidden", "true");
  host.inert = true;
  Object.assign(host.style, {
    position: "fixed",
    left: "0",
    top: "0",
    width: `${WARM_WIDTH_PX}px`,
    visibility: "hidden",
    pointerEvents: "none",
  });
  parent.appendChild(host);
  let failure: unknown = null;
  let failed = false;
  const root = createRoot(host, {
    onUncaughtError: (error) => {
      failed = true;
      failure = error;
    },
  });
  try {
    flushSync(() => root.render(draw()));
    // Reading the height lays the copy out now: its styles are matched, its
    // fonts loaded and its text measured.
    void host.offsetHeight;
  } catch (error) {
    failed = true;
    failure = error;
  } finally {
    root.unmount();
    host.remove();
  }
  if (failed) logWarning(`Could not prepare the page ${warmer.page} ahead of time`, failure);
  return !failed;
}

type Cancel = () => void;

/** Calls back at the window's next idle moment (at most `IDLE_WAIT_MS` later), or soon where idle moments are not told. */
function whenIdle(callback: () => void): Cancel {
  if (typeof window.requestIdleCallback === "function") {
    const handle = window.requestIdleCallback(callback, { timeout: IDLE_WAIT_MS });
    return () => window.cancelIdleCallback(handle);
  }
  const timer = setTimeout(callback, 50);
  return () => clearTimeout(timer);
}

/** How long an ask-ahead that found the window busy waits before it looks again. */
export const QUIET_CHECK_MS = 500;

/**
 * Settles true at the first idle moment at which `busy` answers false, looking
 * again every `QUIET_CHECK_MS` while it answers true; settles false once
 * `stopped` answers true. An ask-ahead waits for it, so that it never competes
 * with what the shown page is asking or working out.
 */
export function quietMoment(busy: () => boolean, stopped: () => boolean): Promise<boolean> {
  return new Promise((resolve) => {
    const look = () => {
      if (stopped()) resolve(false);
      else if (!busy()) resolve(true);
      else setTimeout(() => whenIdle(look), QUIET_CHECK_MS);
    };
    whenIdle(look);
  });
}

/**
 * The warmer that asks ahead for the page being opened (`opening`, null when
 * no page is on its way), for the frame to render its `Ahead` with `now`
 * until the page is shown.
 */
export function openingAhead(warmers: readonly PageWarmer[], opening: PageId | null): PageWarmer | null {
  if (opening === null) return null;
  return warmers.find((warmer) => warmer.page === opening && warmer.Ahead !== undefined) ?? null;
}

/**
 * Runs the warmers, one per idle moment, from `WARM_AFTER_MS` after the frame
 * started; a warmer whose page has been shown or opened meanwhile is skipped,
 * and none runs while a page is being opened (`opening`), whose first drawing
 * it would hold up. Runs once for the frame's life; stops when the frame goes.
 * Answers, from `ASK_AHEAD_AFTER_MS` on, the warmers that ask ahead for a page
 * not shown by then, for the frame to render their `Ahead`.
 */
export function usePageWarmers(warmers: readonly PageWarmer[], page: PageId, opening: PageId | null = null): PageWarmer[] {
  const [asking, setAsking] = useState<PageWarmer[]>([]);
  const shown = useRef(new Set<PageId>());
  const busy = useRef(false);
  useEffect(() => {
    shown.current.add(page);
  }, [page]);
  useEffect(() => {
    busy.current = opening !== null;
    if (opening !== null) shown.current.add(opening);
  }, [opening]);
  const list = useRef(warmers);
  useEffect(() => {
    const waiting = [...list.current];
    if (waiting.length === 0) return;
    let cancel: Cancel | null = null;
    const next = () => {
      cancel = whenIdle(() => {
        if (busy.current) {
          next();
          return;
        }
        const warmer = waiting.shift();
        if (warmer === undefined) return;
        if (!shown.current.has(warmer.page)) warmPage(warmer);
        if (waiting.length > 0) next();
      });
    };
    const timer = setTimeout(next, WARM_AFTER_MS);
    // With none left to ask (their pages shown already) the frame is not
    // drawn again: that would draw the page shown again with it, which may
    // be a large page opened just then.
    const ahead = setTimeout(() => {
      const left = list.current.filter((warmer) => warmer.Ahead !== undefined && !shown.current.has(warmer.page));
      if (left.length > 0) setAsking(left);
    }, ASK_AHEAD_AFTER_MS);
    return () => {
      clearTimeout(timer);
      clearTimeout(ahead);
      cancel?.();
    };
  }, []);
  return asking;
}
