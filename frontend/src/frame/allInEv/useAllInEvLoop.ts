// The window's all-in EV loop as the pages use it: a page that needs the EV
// hosts the loop while it is shown; the poker-client rules stop it while a
// client that bans equity runs.
import { useEffect } from "react";
import { bumpDataGeneration } from "../dataGeneration";
import { logError } from "../log";
import { usePokerClientRules } from "../pokerClientRules";
import { askQuery } from "../queries/queryTable";
import { dataStore } from "../stores/stores";
import { EvLoopRunner } from "./evLoop";
import { handEv } from "./handEv";

export const evLoop = dataStore.keep(
  "all-in EV loop",
  new EvLoopRunner(() => ({
    pending: (limit) => askQuery("allInsPending", { limit }),
    keep: async (worth) => {
      await askQuery("keepAllInEv", { worth });
    },
    evOf: (hand) => handEv(hand),
    now: () => performance.now(),
    pause: () => new Promise((resolve) => setTimeout(resolve, 0)),
    refresh: bumpDataGeneration,
    report: logError,
  })),
  (loop) => loop.reset(),
);

/**
 * How long a page is shown before it hosts the loop: its own first answers
 * (the Reports page's chart, the board's widgets) come before the loop's reads.
 */
const EV_LOOP_AFTER_MS = 1000;

/** Hosts the all-in EV loop while the calling component is shown and `wanted` holds, from `after` ms on. */
export function useAllInEvLoop(wanted = true, after: number = EV_LOOP_AFTER_MS): void {
  const { equityBanningClientOpen } = usePokerClientRules();
  useEffect(() => {
    evLoop.setBanned(equityBanningClientOpen);
  }, [equityBanningClientOpen]);
  useEffect(() => {
    if (!wanted) return undefined;
    let leave: (() => void) | null = null;
    const timer = setTimeout(() => {
      leave = evLoop.host();
    }, after);
    return () => {
      clearTimeout(timer);
      leave?.();
    };
  }, [wanted, after]);
}
