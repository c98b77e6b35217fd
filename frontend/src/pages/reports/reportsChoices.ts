// The choices the Reports page works out from its saved view and the answers
// it holds: the game, tab and grouping shown, the money kind and table size in
// force, the tournaments' rows by buy-in, and the CSV files it exports.
import { autoSeparator, csvText, type Cell, type Separator } from "../../frame/export/csv";
import type { Currency } from "../../frame/format";
import type { SiteId } from "../../frame/settings";
import type { HeldPickers } from "./heldPickers";
import type { DisplayRow, MoneyCount, Report, RowSort } from "./reportRows";
import type { MoneyKind, ReportsTab, TimeGrouping, WhereGrouping } from "./reportsValue";
import type { TournamentResult } from "../../frame/generated/commands";

export type Game = "cash" | "tournament";

/** The game shown: the saved one when both exist ("cash" when none is saved), else the one that exists. */
export function gameShown(saved: Game | null, anyCash: boolean, anyTournaments: boolean): Game {
  if (anyCash && anyTournaments) return saved ?? "cash";
  return anyTournaments ? "tournament" : "cash";
}

/** The tab shown: the saved one, except the tournaments tab outside the tournament game. */
export function tabShown(saved: ReportsTab, game: Game): ReportsTab {
  return saved === "tournaments" && game !== "tournament" ? "results" : saved;
}

/** The groupings of "Where you win" that a game offers. */
export function whereGroupings(game: Game): WhereGrouping[] {
  return game === "cash" ? ["position", "stakes", "tableSize", "holding"] : ["position", "tableSize", "holding"];
}

/** The "Where you win" grouping: the saved one when the game offers it, else position. */
export function groupingShown(saved: WhereGrouping, game: Game): WhereGrouping {
  return whereGroupings(game).includes(saved) ? saved : "position";
}

export const TIME_GROUPINGS: readonly TimeGrouping[] = ["month", "weekday", "hour", "sessionLength"];

/** True when a new report should replace the held one as the pickers' source. */
export function replacesHeld(held: HeldPickers | null, next: Report): boolean {
  if (held === null) return true;
  const sizes = (report: HeldPickers) => report.tableSizes.join(",");
  const kinds = (report: HeldPickers) => report.moneyKinds.map((kind) => kind.money).join(",");
  return sizes(held) !== sizes(next) || kinds(held) !== kinds(next);
}

/** The cash money kind: the saved or preferred one when the held report has it, else the most played; none without kinds. */
export function moneyKindOf(saved: MoneyKind | null, preferred: Currency | null, kinds: readonly MoneyCount[] | null): string | null {
  const wanted = saved ?? preferred;
  if (kinds === null) return wanted;
  if (wanted !== null && kinds.some((kind) => kind.money === wanted)) return wanted;
  return kinds[0]?.money ?? null;
}

/** The table size in force: none for "all", else the saved size while the held report has it (or none is held). */
export function tableSizeOf(saved: string, held: HeldPickers | null): number | null {
  if (saved === "all") return null;
  const size = Number(saved);
  if (held === null || held.tableSizes.includes(size)) return size;
  return null;
}

/** The sort in force: a sort by money counts as group order outside cash games. */
export function sortOf(sort: RowSort, game: Game): RowSort {
  return sort === "net" && game !== "cash" ? "group" : sort;
}

/** The rows of a report table with at least `minHands` hands. */
export function rowsWithAtLeast(rows: readonly DisplayRow[], minHands: number): DisplayRow[] {
  return rows.filter((row) => row.hands >= minHands);
}

/** The next sort after a click on a sortable header: descending, then ascending, then group order. */
export function nextSort(current: RowSort, descending: boolean, clicked: RowSort): { sort: RowSort; descending: boolean } {
  if (current !== clicked) return { sort: clicked, descending: true };
  if (descending) return { sort: clicked, descending: false };
  return { sort: "group", descending: true };
}

/** The tournament record fields this page reads. */
export type Tournament = TournamentResult;

export interface BuyInRow {
  buyIn: string;
  played: number;
  finished: number;
  inTheMoney: number;
  /** In the money over finished, 0 to 1; null when none finished. */
  inTheMoneyRate: number | null;
  averagePlace: number | null;
  cost: number | null;
  net: number | null;
  /** Return over cost, 0 to 1 scale (0.5 is +50 %); null when the known cost is 0. */
  roi: number | null;
}

/** A tournament's money kind: its currency, or "play" without one. */
function tournamentMoney(tournament: Tournament): MoneyKind {
  return tournament.currency ?? "play";
}

/** The tournaments' money kinds, most tournaments first. */
export function tournamentKinds(tournaments: readonly Tournament[]): MoneyKind[] {
  const counts = new Map<MoneyKind, number>();
  for (const tournament of tournaments) counts.set(tournamentMoney(tournament), (counts.get(tournamentMoney(tournament)) ?? 0) + 1);
  return [...counts.entries()].sort((a, b) => b[1] - a[1]).map(([kind]) => kind);
}

/** The tournaments' currency shown: the saved or preferred one when used, else the most used; "eur" without any. */
export function tournamentCurrencyOf(saved: MoneyKind | null, preferred: Currency | null, tournaments: readonly Tournament[]): MoneyKind {
  const wanted = saved ?? preferred;
  const kinds = tournamentKinds(tournaments);
  if (wanted !== null && kinds.includes(wanted)) return wanted;
  return kinds[0] ?? "eur";
}

/** The tournaments of one money kind grouped by buy-in text, the highest buy-in first. */
export function buyInRows(tournaments: readonly Tournament[], money: MoneyKind): BuyInRow[] {
  const groups = new Map<string, Tournament[]>();
  for (const tournament of tournaments) {
    if (tournamentMoney(tournament) !== money) continue;
    const list = groups.get(tournament.buyIn);
    if (list === undefined) groups.set(tournament.buyIn, [tournament]);
    else list.push(tournament);
  }
  const rows = [...groups.entries()].map(([buyIn, list]) => {
    const finished = list.filter((one) => one.finished);
    const paid = finished.filter((one) => one.place === 1 || (one.prizeCents ?? 0) > 0);
    const places = list.filter((one) => one.place !== null).map((one) => one.place as number);
    const known = list.filter((one) => one.costCents !== null);
    const cost = known.length === 0 ? null : known.reduce((sum, one) => sum + (one.costCents ?? 0), 0);
    const back = (one: Tournament) => (one.prizeCents ?? 0) + one.bountiesCents;
    const net = cost === null ? null : list.reduce((sum, one) => sum + back(one), 0) - cost;
    const knownBack = known.reduce((sum, one) => sum + back(one), 0);
    return {
      first: list[0].buyInCents ?? -1,
      row: {
        buyIn,
        played: list.length,
        finished: finished.length,
        inTheMoney: paid.length,
        inTheMoneyRate: finished.length === 0 ? null : paid.length / finished.length,
        averagePlace: places.length === 0 ? null : places.reduce((sum, place) => sum + place, 0) / places.length,
        cost,
        net,
        roi: cost === null || cost === 0 ? null : (knownBack - cost) / cost,
      },
    };
  });
  return rows.sort((a, b) => b.first - a.first).map((entry) => entry.row);
}

/** True when the page may offer CSV files: no covered site is GGPoker. */
export function mayExport(sites: readonly SiteId[]): boolean {
  return !sites.includes("ggpoker");
}

const round2 = (value: number) => Math.round(value * 100) / 100;
const percent1 = (share: number) => Math.round(share * 1000) / 10;

export interface ReportCsv {
  groupingName: string;
  game: Game;
  /** The money kind of a cash report ("play" for play money), or null. */
  money: string | null;
  /** EV columns are left out while a status text hides EV. */
  evShown: boolean;
  /** The EV figures are ready; otherwise their cells are empty. */
  evReady: boolean;
  /** Month and day rows are written by their key. */
  byKey: boolean;
  rows: readonly DisplayRow[];
  total: DisplayRow;
  totalLabel: string;
}

/** The CSV text of a report. */
export function reportCsv(report: ReportCsv, separator: Separator = autoSeparator()): string {
  const header: Cell[] = [report.groupingName, "Hands"];
  if (report.game === "cash") header.push(report.money === "play" ? "Result (chips)" : `Result (${(report.money ?? "").toUpperCase()})`);
  header.push("Result (bb)", "bb/100");
  if (report.evShown) header.push("EV bb", "EV bb/100");
  header.push("Saw flop %", "Showdown %", "Won at showdown %");
  const line = (row: DisplayRow, label: string): Cell[] => {
    const cells: Cell[] = [label, row.hands];
    if (report.game === "cash") cells.push(report.money === "play" ? row.net : round2(row.net / 100));
    cells.push(round2(row.netBb), round2(row.bbPer100));
    if (report.evShown) cells.push(report.evReady ? round2(row.evBb) : null, report.evReady ? round2(row.evBbPer100) : null);
    cells.push(percent1(row.sawFlop), percent1(row.showdown), row.wonAtShowdown === null ? null : percent1(row.wonAtShowdown));
    return cells;
  };
  const rows = report.rows.map((row) => line(row, report.byKey ? row.key : row.label));
  rows.push(line(report.total, report.totalLabel));
  return csvText(header, rows, separator);
}

/** The CSV text of the tournaments by buy-in. */
export function tournamentsCsv(rows: readonly BuyInRow[], money: MoneyKind, separator: Separator = autoSeparator()): string {
  const code = money === "play" ? "" : ` (${money.toUpperCase()})`;
  const header: Cell[] = ["Buy-in", "Played", "Finished", "In the money", "In the money %", "Average place", `Cost${code}`, `Net${code}`, "ROI %"];
  const money2 = (cents: number | null) => (cents === null ? null : money === "play" ? cents : round2(cents / 100));
  return csvText(
    header,
    rows.map((row) => [
      row.buyIn,
      row.played,
      row.finished,
      row.inTheMoney,
      row.inTheMoneyRate === null ? null : percent1(row.inTheMoneyRate),
      row.averagePlace === null ? null : Math.round(row.averagePlace * 10) / 10,
      money2(row.cost),
      money2(row.net),
      row.roi === null ? null : percent1(row.roi),
    ]),
    separator,
  );
}
