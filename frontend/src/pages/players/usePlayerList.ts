// The players list as loaded pages: page 0 as soon as the request changes,
// further pages of 100 as their rows come into view. Lists are kept while the
// application runs, so coming back shows the last one at once; until page 0
// of a new list arrives the old list stays.
import { useCallback, useEffect, useLayoutEffect, useReducer, useRef } from "react";
import { useDataGeneration } from "../../frame/dataGeneration";
import { logError } from "../../frame/log";
import { askQuery } from "../../frame/queries/queryTable";
import { playersPageArgs, PLAYERS_PAGE_SIZE, type PlayerRow, type PlayersPageAnswer, type PlayersRequest } from "./playersLogic";

interface LoadedList {
  first: PlayersPageAnswer | null;
  pages: Map<number, PlayerRow[]>;
  asking: Set<number>;
}

const lists = new Map<string, LoadedList>();
let lastShownKey: string | null = null;

export interface PlayerList {
  /** The key of the list shown (changes when a new list replaces it). */
  key: string | null;
  first: PlayersPageAnswer | null;
  total: number;
  row: (index: number) => PlayerRow | undefined;
  /** The place of a player among the loaded rows, or null when not loaded. */
  indexOf: (site: string, name: string) => number | null;
  /** Asks for the pages of the rows from first to last (exclusive). */
  need: (first: number, last: number) => void;
}

/** The list for a request. */
export function usePlayerList(request: PlayersRequest, extraKey: string): PlayerList {
  const generation = useDataGeneration();
  const key = `${JSON.stringify(request)}\n${extraKey}\n${generation}`;
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  const requestRef = useRef(request);
  requestRef.current = request;

  const ask = useCallback((listKey: string, page: number, asked: PlayersRequest) => {
    let list = lists.get(listKey);
    if (list === undefined) {
      list = { first: null, pages: new Map(), asking: new Set() };
      lists.set(listKey, list);
    }
    if (list.pages.has(page) || list.asking.has(page)) return;
    list.asking.add(page);
    const held = list;
    askQuery("playersPage", playersPageArgs(asked, page)).then(
      (answer) => {
        const pageAnswer = answer as PlayersPageAnswer;
        held.asking.delete(page);
        held.pages.set(page, pageAnswer.players);
        if (page === 0) held.first = pageAnswer;
        redraw();
      },
      (error: unknown) => {
        held.asking.delete(page);
        logError("Could not ask for playersPage", error);
      },
    );
  }, []);

  // Asked as soon as the request is committed, not after the next paint.
  useLayoutEffect(() => {
    ask(key, 0, requestRef.current);
  }, [key, ask]);

  const current = lists.get(key);
  const shownKey = current?.first != null ? key : lastShownKey !== null && lists.get(lastShownKey)?.first != null ? lastShownKey : null;
  useEffect(() => {
    if (shownKey === key) lastShownKey = key;
  }, [shownKey, key]);
  const shown = shownKey === null ? undefined : lists.get(shownKey);

  const need = useCallback(
    (first: number, last: number) => {
      if (shownKey !== key) return;
      for (let page = Math.floor(first / PLAYERS_PAGE_SIZE); page <= Math.floor(Math.max(first, last - 1) / PLAYERS_PAGE_SIZE); page++)
        ask(key, page, requestRef.current);
    },
    [ask, key, shownKey],
  );

  return {
    key: shownKey,
    first: shown?.first ?? null,
    total: shown?.first?.total ?? 0,
    row: (index) => shown?.pages.get(Math.floor(index / PLAYERS_PAGE_SIZE))?.[index % PLAYERS_PAGE_SIZE],
    indexOf: (site, name) => {
      for (const [page, rows] of shown?.pages ?? []) {
        const at = rows.findIndex((row) => row.site === site && row.name === name);
        if (at >= 0) return page * PLAYERS_PAGE_SIZE + at;
      }
      return null;
    },
    need,
  };
}
