// The players list as loaded pages: page 0 as soon as the request changes,
// further pages of 100 as their rows come near the view. Lists are kept while
// the application runs, so coming back shows the last one at once; until page
// 0 of a new list arrives the old list stays. Only page 0 draws the page again
// (it brings the counts); a later page is told to the list's own listeners.
import { useCallback, useEffect, useLayoutEffect, useRef, useSyncExternalStore } from "react";
import { useDataGeneration } from "../../frame/dataGeneration";
import { logError } from "../../frame/log";
import { askQuery } from "../../frame/queries/queryTable";
import { dataStore } from "../../frame/stores/stores";
import { useWatched, Watched } from "../../frame/stores/watched";
import type { SiteId } from "../../frame/settings";
import { PlayerPages } from "./playerPages";
import { pagesAround, playersPageArgs, type PlayerRow, type PlayersPageAnswer, type PlayersRequest } from "./playersLogic";

const players = dataStore.part("players lists", () => ({
  lists: new Map<string, PlayerPages>(),
  lastShownKey: null as string | null,
  // Every page 0 that arrives, in any list. The page reads it as an outside
  // store, so a new list is drawn as soon as its answer is in, without waiting
  // for a scheduled render that a frame being painted would hold back.
  firstPagesArrived: new Watched(0),
}));

function listKey(request: PlayersRequest, extraKey: string, generation: number): string {
  return `${JSON.stringify(request)}\n${extraKey}\n${generation}`;
}

function askPage(key: string, page: number, asked: PlayersRequest): void {
  let list = players.lists.get(key);
  if (list === undefined) {
    list = new PlayerPages();
    players.lists.set(key, list);
  }
  if (!list.claim(page)) return;
  const held = list;
  askQuery("playersPage", playersPageArgs(asked, page)).then(
    (answer) => {
      held.arrived(page, answer);
      if (page === 0) players.firstPagesArrived.set(players.firstPagesArrived.get() + 1);
    },
    (error: unknown) => {
      held.failed(page);
      logError("Could not ask for playersPage", error);
    },
  );
}

export interface PlayerList {
  /** The key of the list shown (changes when a new list replaces it). */
  key: string | null;
  first: PlayersPageAnswer | null;
  total: number;
  row: (index: number) => PlayerRow | undefined;
  /** The place of a player among the loaded rows, or null when not loaded. */
  indexOf: (site: SiteId, name: string) => number | null;
  /** Asks for the pages of the rows from first to last (exclusive). */
  need: (first: number, last: number) => void;
  /**
   * Asks page 0 of the list a coming request will show, before the page is
   * drawn for it: the answer is then on its way while the page draws.
   */
  askAhead: (request: PlayersRequest) => void;
  /** Listens for the pages that arrive in the list shown. */
  subscribe: (listener: () => void) => () => void;
  /** Changes whenever a page of the list shown arrives. */
  version: () => number;
}

const NO_PAGES = new PlayerPages();

/** The list for a request. */
export function usePlayerList(request: PlayersRequest, extraKey: string): PlayerList {
  const generation = useDataGeneration();
  const key = listKey(request, extraKey, generation);
  useWatched(players.firstPagesArrived);
  const requestRef = useRef(request);
  requestRef.current = request;
  const aheadRef = useRef({ extraKey, generation });
  aheadRef.current = { extraKey, generation };

  // Asked as soon as the request is committed, not after the next paint.
  useLayoutEffect(() => {
    askPage(key, 0, requestRef.current);
  }, [key]);

  const askAhead = useCallback((coming: PlayersRequest) => {
    askPage(listKey(coming, aheadRef.current.extraKey, aheadRef.current.generation), 0, coming);
  }, []);

  const { lists, lastShownKey } = players;
  const current = lists.get(key);
  const shownKey = current?.first != null ? key : lastShownKey !== null && lists.get(lastShownKey)?.first != null ? lastShownKey : null;
  useEffect(() => {
    if (shownKey === key) players.lastShownKey = key;
  }, [shownKey, key]);
  const shown = (shownKey === null ? undefined : lists.get(shownKey)) ?? NO_PAGES;

  const total = shown.first?.total ?? 0;
  const need = useCallback(
    (first: number, last: number) => {
      if (shownKey !== key) return;
      for (const page of pagesAround(first, Math.max(first + 1, last), total)) askPage(key, page, requestRef.current);
    },
    [key, shownKey, total],
  );

  return {
    key: shownKey,
    first: shown.first,
    total,
    row: (index) => shown.row(index),
    indexOf: (site, name) => shown.indexOf(site, name),
    need,
    askAhead,
    subscribe: shown.subscribe,
    version: shown.version,
  };
}

/** The place of a player in the list shown, following the pages as they arrive; null when not loaded. */
export function usePlaceInList(list: PlayerList, player: { site: SiteId; name: string } | null): number | null {
  return useSyncExternalStore(list.subscribe, () => (player === null ? null : list.indexOf(player.site, player.name)));
}
