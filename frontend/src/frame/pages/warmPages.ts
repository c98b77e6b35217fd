// Warming pages while the window is idle after start-up. A page's first open
// runs code the engine has never run (its rendering, its shaping of the data,
// the date and number formatters it makes on first use), which costs several
// times what the same work costs afterwards. A page may name a warmer: a
// function that runs that code once on made-up data, asking nothing of the back
// end and drawing nothing. The frame runs the warmers one at a time, each in a
// moment of its own when the page has nothing else to do.
import { useEffect } from "react";
import { logError } from "../log";

/** Runs a page's code once on made-up data, without asking or drawing anything. */
export type PageWarmer = () => void;

/** How long after start-up the warming begins, so the first page is drawn and its answers are in first. */
export const WARM_AFTER_MS = 1500;

type IdleWindow = Window & {
  requestIdleCallback?: (callback: () => void, options?: { timeout: number }) => number;
  cancelIdleCallback?: (handle: number) => void;
};

/**
 * Runs the warmers one by one, the first `after` ms from now, each in its own
 * idle moment (or its own task where the engine has no idle callbacks). A
 * warmer that throws is logged and the others still run. Gives the stop.
 */
export function warmAtIdle(warmers: readonly PageWarmer[], after: number = WARM_AFTER_MS): () => void {
  const idle = window as IdleWindow;
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let idleHandle: number | null = null;
  const next = (index: number) => {
    if (stopped || index >= warmers.length) return;
    const run = () => {
      idleHandle = null;
      timer = null;
      if (stopped) return;
      try {
        warmers[index]();
      } catch (error) {
        logError("Could not warm a page", error);
      }
      next(index + 1);
    };
    if (idle.requestIdleCallback !== undefined) idleHandle = idle.requestIdleCallback(run, { timeout: 2000 });
    else timer = setTimeout(run, 0);
  };
  timer = setTimeout(() => next(0), after);
  return () => {
    stopped = true;
    if (timer !== null) clearTimeout(timer);
    if (idleHandle !== null) idle.cancelIdleCallback?.(idleHandle);
  };
}

/** Warms the pages once, after the window's start; stops when the window's frame goes. */
export function useWarmPagesAtIdle(warmers: readonly PageWarmer[]): void {
  useEffect(() => warmAtIdle(warmers), [warmers]);
}
