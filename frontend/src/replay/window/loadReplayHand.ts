// Loading a hand for the replayer: the hand and its exchange rate together,
// then its players' statistics; and who mucked at the showdown. Answers for a
// hand other than the one now asked for are dropped. Without the desktop back
// end the built-in sample hands answer, with no rate.
import { useEffect, useState } from "react";
import { callCommand, inDesktopShell } from "../../frame/commands";
import { logError } from "../../frame/log";
import { askQuery, type QueryArgs } from "../../frame/queries/queryTable";
import type { SiteId } from "../../frame/settings";
import type { PlayerCounters } from "../../hud/catalogue";
import type { ReplayHand, ShownRate } from "../model/hand";
import type { HandRef } from "./replayTarget";
import { sampleHand } from "./sampleHands";

export interface LoadedHand {
  /** Undefined while loading; null when the hand is gone. */
  hand: ReplayHand | null | undefined;
  failed: boolean;
  shownRate: ShownRate | null;
  players: Record<string, PlayerCounters> | null;
  playersLoading: boolean;
}

const LOADING: LoadedHand = { hand: undefined, failed: false, shownRate: null, players: null, playersLoading: false };

function keyOf(ref: HandRef): { id: number; site: SiteId | null } {
  return { id: ref.id, site: ref.site };
}

/** The arguments of "players_counters" for a hand's players. */
export function countersArgs(hand: ReplayHand): QueryArgs<"playersCounters"> {
  const tournament = hand.tournament !== null && hand.hero !== null ? { site: hand.site, id: hand.tournament.id, player: hand.hero.player } : null;
  return { players: hand.seats.map((seat) => seat.player), format: hand.tournament === null ? "cash" : "tournament", site: hand.site, tournament };
}

function getHand(ref: HandRef): Promise<ReplayHand | null> {
  if (!inDesktopShell()) return Promise.resolve(sampleHand(ref.id));
  return callCommand("get_hand", keyOf(ref));
}

function shownRate(ref: HandRef): Promise<ShownRate | null> {
  if (!inDesktopShell()) return Promise.resolve(null);
  return callCommand("shown_rate", keyOf(ref)).catch((error: unknown) => {
    logError("Could not read the exchange rate", error);
    return null;
  });
}

/** The hand of a reference with its rate and players; nothing is asked without a reference. */
export function useReplayHand(ref: HandRef | null, generation = 0): LoadedHand {
  const key = ref === null ? null : JSON.stringify(keyOf(ref));
  const [loaded, setLoaded] = useState<{ key: string; value: LoadedHand } | null>(null);
  useEffect(() => {
    if (ref === null || key === null) return;
    let dropped = false;
    const keep = (value: LoadedHand) => !dropped && setLoaded({ key, value });
    Promise.all([getHand(ref), shownRate(ref)]).then(
      ([hand, rate]) => {
        if (hand === null) return keep({ hand: null, failed: false, shownRate: rate, players: null, playersLoading: false });
        keep({ hand, failed: false, shownRate: rate, players: null, playersLoading: true });
        askQuery("playersCounters", countersArgs(hand)).then(
          (players) => keep({ hand, failed: false, shownRate: rate, players: players ?? {}, playersLoading: false }),
          (error: unknown) => {
            logError("Could not load the player stats", error);
            keep({ hand, failed: false, shownRate: rate, players: {}, playersLoading: false });
          },
        );
      },
      (error: unknown) => {
        logError("Could not load the hand", error);
        keep({ ...LOADING, failed: true });
      },
    );
    return () => {
      dropped = true;
    };
    // The reference is read through its key.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, generation]);
  if (key === null || loaded === null || loaded.key !== key) return LOADING;
  return loaded.value;
}

/** The players who mucked at the showdown, asked once per hand that shows cards (desktop only). */
export function useMucked(hand: ReplayHand | null | undefined): ReadonlySet<string> {
  const [mucked, setMucked] = useState<{ key: string; players: ReadonlySet<string> } | null>(null);
  const key = hand === null || hand === undefined ? null : `${hand.site}/${hand.id}`;
  useEffect(() => {
    if (hand === null || hand === undefined || key === null || hand.shown.length === 0 || !inDesktopShell()) return;
    let dropped = false;
    callCommand("get_mucked", { id: hand.id, site: hand.site }).then(
      (players) => !dropped && setMucked({ key, players: new Set(players) }),
      (error: unknown) => logError("Could not read who mucked", error),
    );
    return () => {
      dropped = true;
    };
    // The hand is read through its key.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);
  return mucked !== null && mucked.key === key ? mucked.players : EMPTY;
}

const EMPTY: ReadonlySet<string> = new Set();
