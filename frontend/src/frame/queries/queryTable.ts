// The page queries: 21 names, each mapped to the back-end command that answers
// it. Outside the desktop shell the same names are answered by the browser-mode
// module, loaded on first use.
import { callCommand } from "../commands";
import { wrapServiceTable } from "../serviceTable";

/** Query name to command name. */
export const QUERY_COMMANDS = {
  currenciesPlayed: "currencies_played",
  sitesPlayed: "sites_played",
  handsPage: "hands_page",
  handIds: "hand_ids",
  sessionsPage: "sessions_page",
  session: "get_session",
  sessionHandHistories: "session_hand_histories",
  dashboard: "dashboard",
  tournaments: "tournaments",
  heroStatistics: "hero_statistics",
  handMatrix: "hand_matrix",
  report: "report",
  reportBuilder: "report_builder",
  resultsChart: "results_chart",
  habits: "habits",
  allInsPending: "all_ins_pending",
  keepAllInEv: "keep_all_in_ev",
  playersPage: "players_page",
  player: "get_player",
  playedTogether: "played_together",
  playersCounters: "players_counters",
} as const;

export type QueryName = keyof typeof QUERY_COMMANDS;

/** The arguments of a query: passed to the command unchanged. */
export type QueryArgs = Record<string, unknown>;

export type QueryTable = Record<QueryName, (args: QueryArgs) => Promise<unknown>>;

function desktopQueries(): QueryTable {
  const table = {} as QueryTable;
  for (const name of Object.keys(QUERY_COMMANDS) as QueryName[]) {
    table[name] = (args) => callCommand(QUERY_COMMANDS[name], args);
  }
  return table;
}

/** The queries, answered by the back end in the desktop shell and by samples elsewhere. */
export const queries: QueryTable = wrapServiceTable(desktopQueries(), () =>
  import("../../browser/queries").then((module): QueryTable => module.browserQueries),
);

/** Asks one query without the cache. */
export function askQuery(name: QueryName, args: QueryArgs = {}): Promise<unknown> {
  return queries[name](args);
}
