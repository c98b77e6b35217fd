// The page queries: 21 names, each mapped to the back-end command that answers
// it, with the command's arguments and answer. Outside the desktop shell the
// same names are answered by the browser-mode module, loaded on first use.
import { callCommand, type CommandAnswer, type CommandArgs, type CommandName } from "../commands";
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
} as const satisfies Record<string, CommandName>;

export type QueryName = keyof typeof QUERY_COMMANDS;

/** The arguments of a query, passed to its command unchanged; any query's when no name is given. */
export type QueryArgs<Q extends QueryName = QueryName> = CommandArgs<(typeof QUERY_COMMANDS)[Q]>;

/** What a query answers. */
export type QueryAnswer<Q extends QueryName> = CommandAnswer<(typeof QUERY_COMMANDS)[Q]>;

export type QueryTable = { [Q in QueryName]: (args: QueryArgs<Q>) => Promise<QueryAnswer<Q>> };

function desktopQueries(): QueryTable {
  const ask = <Q extends QueryName>(name: Q) => (args: QueryArgs<Q>) => callCommand(QUERY_COMMANDS[name], args as never) as Promise<QueryAnswer<Q>>;
  const table: Partial<Record<QueryName, unknown>> = {};
  for (const name of Object.keys(QUERY_COMMANDS) as QueryName[]) table[name] = ask(name);
  return table as QueryTable;
}

/** The queries, answered by the back end in the desktop shell and by samples elsewhere. */
export const queries: QueryTable = wrapServiceTable(desktopQueries(), () =>
  import("../../browser/queries").then((module) => module.browserQueries),
);

/** Asks one query without the cache; the arguments may be left out when it takes none that are required. */
export function askQuery<Q extends QueryName>(name: Q, ...[args]: {} extends QueryArgs<Q> ? [args?: QueryArgs<Q>] : [args: QueryArgs<Q>]): Promise<QueryAnswer<Q>> {
  return (queries[name] as (args: QueryArgs<Q>) => Promise<QueryAnswer<Q>>)((args ?? {}) as QueryArgs<Q>);
}
