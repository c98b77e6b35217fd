// The main window checks its font stacks once, at a quiet moment after its
// start-up: never while a page is being opened, and after other requests for
// at most `GIVE_WAY_MS`, as a large history keeps the back end busy for a while.
import { useEffect, useRef } from "react";
import { quietMoment } from "../pages/pageWarmers";
import type { PageId } from "../pages/pageTable";
import { anyFlightRunning } from "../queries/queryCache";
import { checkFontStacks } from "./fontStacks";

/** How long after the frame's start the check waits before its first quiet moment. */
export const CHECK_FONTS_AFTER_MS = 2000;
/** How long the check gives way to requests still running. */
export const GIVE_WAY_MS = 5000;

export function useFontStackCheck(opening: PageId | null): void {
  const busy = useRef(false);
  useEffect(() => {
    busy.current = opening !== null;
  }, [opening]);
  useEffect(() => {
    let stopped = false;
    const timer = setTimeout(() => {
      const since = performance.now();
      const waits = () => busy.current || (anyFlightRunning() && performance.now() - since < GIVE_WAY_MS);
      void quietMoment(waits, () => stopped).then((quiet) => {
        if (quiet) checkFontStacks();
      });
    }, CHECK_FONTS_AFTER_MS);
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, []);
}
