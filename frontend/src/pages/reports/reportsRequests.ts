// What the Reports page asks, worked out from its saved choices, the games the
// dashboard says exist and the report held as the pickers' source. The page
// and the ask-ahead that prepares its first open both take their requests from
// here, so that what is asked ahead is exactly what the page will ask.
import type { Currency } from "../../frame/format";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import type { HeldPickers } from "./heldPickers";
import type { ReportGrouping } from "./reportRows";
import { gameShown, groupingShown, moneyKindOf, tabShown, tableSizeOf, type Game } from "./reportsChoices";
import type { PeriodChoice, ReportsTab, ReportsView, WhereGrouping } from "./reportsValue";
import type { QueryArgs } from "../../frame/queries/queryTable";

const CURRENCIES: readonly string[] = ["eur", "usd", "gbp", "cad"];

/** Which games the stored hands hold, as the dashboard query answers. */
export interface DashboardKinds {
  anyCash: boolean;
  anyTournaments: boolean;
}

/** A money kind as a currency to show amounts in; none for play money or an unknown kind. */
export const currencyOf = (kind: string | null): Currency | null => (kind !== null && CURRENCIES.includes(kind) ? (kind as Currency) : null);

/** The preferred currency from the settings value "money". */
export function preferredCurrency(moneyValue: unknown): Currency | null {
  const currency = typeof moneyValue === "object" && moneyValue !== null ? (moneyValue as { currency?: unknown }).currency : undefined;
  return currencyOf(typeof currency === "string" ? currency : null);
}

/** The arguments of the dashboard query that tells which games exist. */
export function kindsArgs(clock: Clock): QueryArgs<"dashboard"> {
  return { period: "7d", clock };
}

interface ReportScope {
  game: Game;
  period: PeriodChoice;
  seats: number | null;
  money: string | null;
  site: SiteId | null;
}

export interface ReportsRequests {
  game: Game;
  tab: ReportsTab;
  grouping: WhereGrouping;
  money: string | null;
  seats: number | null;
  scope: ReportScope;
  reportGrouping: ReportGrouping;
  report: { scope: ReportScope; grouping: ReportGrouping; clock: Clock };
  /** Null while the chart is not asked: off the results tab, and for cash until a report is held. */
  chart: { scope: ReportScope; clock: Clock } | null;
  /** Null while no tournament exists. */
  tournaments: { period: PeriodChoice; site: SiteId | null; clock: Clock } | null;
}

/**
 * The report, chart and tournaments requests for these choices. Until the dashboard
 * answers (`kinds` null) both games are taken to exist.
 */
export function reportsRequests(
  view: ReportsView,
  kinds: DashboardKinds | null,
  held: HeldPickers | null,
  preferred: Currency | null,
  clock: Clock,
): ReportsRequests {
  const game = gameShown(view.game, kinds?.anyCash ?? true, kinds?.anyTournaments ?? true);
  const tab = tabShown(view.tab, game);
  const grouping = groupingShown(view.grouping, game);
  const money = game === "cash" ? moneyKindOf(view.money, preferred, held?.moneyKinds ?? null) : null;
  const seats = tableSizeOf(view.tableSize, held);
  const scope: ReportScope = { game, period: view.period, seats, money, site: view.site };
  const reportGrouping: ReportGrouping = tab === "time" ? view.timeGrouping : grouping;
  return {
    game,
    tab,
    grouping,
    money,
    seats,
    scope,
    reportGrouping,
    report: { scope, grouping: reportGrouping, clock },
    chart: tab === "results" && (game === "tournament" || held !== null) ? { scope, clock } : null,
    tournaments: (kinds?.anyTournaments ?? true) ? { period: view.period, site: view.site, clock } : null,
  };
}
