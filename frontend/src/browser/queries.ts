// Browser-mode answers of the page queries, fetched only when the front-end runs
// in a plain browser. Each answer has the shape of its command's result; the
// sample holds no hands yet, and the pages add richer samples as they need them.
// The module that loads this one checks it against the query table, so this one
// imports nothing of it and the two form no circle; the answers' types come from
// the command declarations.
import type { BuilderGroup, CurrencyPlayed, HeroSummary, PlayerCounters, ReportGroup } from "../frame/generated/commands";
import { STAT_IDS } from "../hud/catalogue";

const answer = <T>(value: T): Promise<T> => Promise.resolve(structuredClone(value));

const noReportTotal: ReportGroup = { key: "total", hands: 0, net: 0, netBb: 0, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 };

const noBuilderTotal: BuilderGroup = {
  ...noReportTotal,
  parent: null,
  netBbSquares: 0,
  evBbSquares: 0,
  wonWithoutShowdown: 0,
  showdownBb: 0,
  preflop: 0,
  vpip: 0,
  pfr: 0,
  unopened: 0,
  limps: 0,
  threeBetChances: 0,
  threeBets: 0,
  rfiChances: 0,
  rfis: 0,
  coldCallChances: 0,
  coldCalls: 0,
  stealsFaced: 0,
  stealsCalled: 0,
  stealsThreeBet: 0,
  cbetChances: 0,
  cbets: 0,
  cbetIpChances: 0,
  cbetsIp: 0,
  cbetOopChances: 0,
  cbetsOop: 0,
  riverCbetChances: 0,
  riverCbets: 0,
  checkRaisesFaced: 0,
  foldsToCheckRaise: 0,
  postflopAggressive: 0,
  postflopActions: 0,
  pfrChances: 0,
};

/** No hands: every counter at zero of zero. */
const noCounters = { hands: 0, ...Object.fromEntries(STAT_IDS.map((id) => [id, { count: 0, total: 0 }])) } as PlayerCounters;

const noSummary: HeroSummary = {
  hands: 0,
  bbPer100: null,
  chipsWon: 0,
  cashKind: null,
  flopsSeen: null,
  wonWithoutShowdown: null,
  tournaments: 0,
  tournamentNetCents: 0,
  tournamentCurrency: "eur",
  roi: null,
  roiLeftOut: 0,
  inTheMoney: null,
};

export const browserQueries = {
  currenciesPlayed: () =>
    answer<CurrencyPlayed[]>([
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
  heroStatistics: (args: { seats?: number | null; money?: string | null }) =>
    answer({
      overall: noCounters,
      ep: noCounters,
      mp: noCounters,
      co: noCounters,
      btn: noCounters,
      sb: noCounters,
      bb: noCounters,
      summary: noSummary,
      today: noSummary,
      inPeriod: noSummary,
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
    answer({ rows: [], total: noBuilderTotal, pendingAllIns: 0, commonestSeats: null, sessions: [] }),
  resultsChart: () => answer([]),
  habits: () => answer({ hands: 0, spots: [], seats: [], commonestSeats: null, pendingAllIns: 0, moneyKinds: [] }),
  allInsPending: () => answer([]),
  keepAllInEv: () => answer(null),
  playersPage: () =>
    answer({ total: 0, players: [], handsBySeats: [], shelves: { everyone: 0, withNotes: 0, recentlyNoted: 0, labels: [] } }),
  player: () => answer(null),
  playedTogether: () => answer({ tables: [], tournaments: [] }),
  playersCounters: () => answer({}),
};
