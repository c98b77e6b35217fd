// Browser-mode answers of the page queries, fetched only when the front-end runs
// in a plain browser. Each answer has the shape of its command's result; the
// sample holds no hands yet, and the pages add richer samples as they need them.
// The module that loads this one checks it against the query table, so this one
// imports nothing of it and the two form no circle.

const answer = <T>(value: T): Promise<T> => Promise.resolve(structuredClone(value));

const noReportTotal = { key: "total", hands: 0 };

export const browserQueries = {
  currenciesPlayed: () =>
    answer([
      { currency: "eur", cashHands: 41_210, tournaments: 37 },
      { currency: "usd", cashHands: 6_903, tournaments: 0 },
    ]),
  sitesPlayed: () => answer([]),
  handsPage: () =>
    answer({
      total: 0,
      all: 0,
      hands: [],
      shownCurrency: null,
      stakes: [],
      anyImported: false,
      anyTournament: false,
      anyCash: false,
      tournamentTitle: null,
    }),
  handIds: () => answer([]),
  sessionsPage: () =>
    answer({ total: 0, all: 0, sessions: [], stakes: [], buyIns: [], anyTournament: false, anyCash: false }),
  session: () => answer(null),
  sessionHandHistories: () => answer(""),
  dashboard: () =>
    answer({
      cash: [],
      tournaments: [],
      anyCash: false,
      anyTournaments: false,
      recentCash: false,
      recentTournaments: false,
    }),
  tournaments: () => answer([]),
  heroStatistics: (args: Record<string, unknown>) =>
    answer({
      overall: null,
      ep: null,
      mp: null,
      co: null,
      btn: null,
      sb: null,
      bb: null,
      summary: null,
      today: null,
      inPeriod: null,
      firstDay: null,
      lastDay: null,
      handsBySeats: [],
      commonestSeats: null,
      seats: args.seats ?? null,
      money: args.money ?? null,
      moneyKinds: [],
    }),
  handMatrix: () => answer([]),
  report: () => answer({ rows: [], total: noReportTotal, pendingAllIns: 0, tableSizes: [], moneyKinds: [] }),
  reportBuilder: () =>
    answer({ rows: [], total: { ...noReportTotal, parent: null }, pendingAllIns: 0, commonestSeats: null, sessions: [] }),
  resultsChart: () => answer([]),
  habits: () => answer({ hands: 0, spots: [], seats: [], commonestSeats: null, pendingAllIns: 0, moneyKinds: [] }),
  allInsPending: () => answer([]),
  keepAllInEv: () => answer(null),
  playersPage: () =>
    answer({ total: 0, players: [], handsBySeats: [], shelves: null }),
  player: () => answer(null),
  playedTogether: () => answer({ tables: [], tournaments: [] }),
  playersCounters: () => answer({}),
};
