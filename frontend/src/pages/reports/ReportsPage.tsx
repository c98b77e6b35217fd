// The page "reports": the user's results from the stored hands, by tab: the
// totals and the results chart, results by position, stakes, table size or
// hand, by month, weekday, hour and time into the session, tournaments by
// buy-in, and the leak finder. Its choices are the settings value "reports".
import { useCallback, useEffect, useMemo, useState } from "react";
import { exportFileName } from "../../frame/export/exportFile";
import { afterNextPaint } from "../../frame/afterNextPaint";
import { useFrame } from "../../frame/FrameContext";
import type { Currency } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { useExactQuery, useQuery } from "../../frame/queries/useQuery";
import { useAllInEvLoop } from "../../frame/allInEv/useAllInEvLoop";
import { SITE_IDS, type SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { useClock } from "../../frame/time/clock";
import type { UserThresholds } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { DateRangePicker, type PeriodValue } from "../../ui/DateRangePicker";
import { EmptyState } from "../../ui/EmptyState";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { readPeriod } from "../../hands/handFilter";
import { periodPresets } from "../../hands/handFilterBar";
import { tableSizeText } from "../../hands/handFormats";
import { ReadingHands } from "../../hands/ReadingHands";
import { evStatus as evStatusOf } from "./evTexts";
import { GroupedReportCard } from "./GroupedReportCard";
import { HabitsView } from "./habits/HabitsView";
import { rememberedPickers, rememberPickers, type HeldPickers } from "./heldPickers";
import { LeakFinderTab } from "./LeakFinderTab";
import { positionTip } from "./positionNames";
import { ReportsIntro } from "./ReportsIntro";
import { TAB_TEXTS } from "./ReportsIntro";
import { ResultsTab } from "./ResultsTab";
import { displayRow, displayRows, sortRows, type DisplayRow, type SortField } from "./reportRows";
import {
  buyInRows,
  mayExport,
  nextSort,
  replacesHeld,
  reportCsv,
  rowsWithAtLeast,
  sortOf,
  TIME_GROUPINGS,
  tournamentCurrencyOf,
  tournamentKinds,
  tournamentsCsv,
  whereGroupings,
  type Game } from "./reportsChoices";
import { currencyOf, kindsArgs, preferredCurrency, reportsRequests } from "./reportsRequests";
import { readReportsValue, reportsValueToSave, type MoneyKind, type ReportsTab, type ReportsView, type TimeGrouping, type WhereGrouping } from "./reportsValue";
import { TournamentsTab } from "./TournamentsTab";
import { useNarrow } from "./useNarrow";

const NARROW_PX = 720;

const GROUPING_NAMES: Record<WhereGrouping | TimeGrouping, string> = {
  position: translatable("Position"),
  stakes: translatable("Stakes"),
  tableSize: translatable("Table size"),
  holding: translatable("Hand held"),
  month: translatable("Month"),
  weekday: translatable("Day of the week"),
  hour: translatable("Hour of the day"),
  sessionLength: translatable("Time into the session"),
};

const CARD_TITLES: Record<WhereGrouping | TimeGrouping, string> = {
  position: translatable("By position"),
  stakes: translatable("By stakes"),
  tableSize: translatable("By table size"),
  holding: translatable("By hand held"),
  month: translatable("By month"),
  weekday: translatable("By day of the week"),
  hour: translatable("By hour of the day"),
  sessionLength: translatable("By time into the session"),
};

export const MONEY_NAMES: Record<MoneyKind, string> = {
  eur: translatable("Euros (€)"),
  usd: translatable("US dollars ($)"),
  gbp: translatable("Pounds (£)"),
  cad: translatable("Canadian dollars (C$)"),
  play: translatable("Play money"),
};

/** The user's own colour thresholds, kept in the HUD settings; the catalogue checks every pair it reads. */
export function userThresholds(hud: unknown): UserThresholds | null {
  return typeof hud === "object" && hud !== null ? (hud as UserThresholds) : null;
}

const positionLabelTip = (row: DisplayRow) => positionTip(row.key);
const moneyName = (kind: string) => (kind in MONEY_NAMES ? t(MONEY_NAMES[kind as MoneyKind]) : kind);

export type ReportsMode = "beginner" | "expert";

export interface ReportsPageProps {
  /** "expert" shows the habits view in place of the tabs; the main window always shows "beginner". */
  mode?: ReportsMode;
  /** Offers the switch between the two modes when given. */
  onModeChange?: (mode: ReportsMode) => void;
}

/** The page "reports". */
export function ReportsPage({ mode = "beginner", onModeChange }: ReportsPageProps = {}) {
  const frame = useFrame();
  // All-in EV figures need the all-ins worked out while the page is shown.
  useAllInEvLoop();
  const rules = usePokerClientRules();
  const clock = useClock();
  const { box, narrow } = useNarrow<HTMLDivElement>(NARROW_PX);
  const saved = useMemo(() => readReportsValue(frame.pageValues.reports), [frame.pageValues.reports]);
  const [value, setValue] = useState(saved);
  const preferred = preferredCurrency(frame.pageValues.money);
  const view = value.view;

  const save = useCallback(
    (next: typeof value) => {
      setValue(next);
      frame.setPageValue("reports", reportsValueToSave(next), "Could not save the Reports settings");
    },
    [frame],
  );
  const choose = (change: Partial<ReportsView>) => save({ ...value, view: { ...view, ...change } });

  const kinds = useQuery("dashboard", kindsArgs(clock));
  const anyCash = kinds?.anyCash ?? true;
  const anyTournaments = kinds?.anyTournaments ?? true;

  const [held, setHeld] = useState<HeldPickers | null>(() => rememberedPickers(saved.view));
  const asks = reportsRequests(view, kinds, held, preferred, clock);
  const { game, tab, grouping, money, seats, reportGrouping } = asks;
  const sites: SiteId[] = view.site === null ? frame.shared.sitesInUse : [view.site];
  const report = useExactQuery("report", asks.report);
  // Taken while rendering, so the page renders again at once with the new
  // pickers and asks the chart without waiting for a paint in between.
  if (report !== null && replacesHeld(held, report)) setHeld(report);
  // Once a report of these choices is in hand, the held pickers are its own:
  // kept for the page's next first open.
  const pickersScope = useMemo(() => ({ game: view.game, period: view.period, site: view.site }), [view.game, view.period, view.site]);
  useEffect(() => {
    if (report !== null && held !== null) rememberPickers(pickersScope, held);
  }, [report, held, pickersScope]);
  const reportShown = report !== null && !(game === "cash" && money === null && report.moneyKinds.length > 1) ? report : null;
  // The page's first paint waits for the games and the report only: the chart
  // is the slow answer, and the page drawn meanwhile around its panel leaves
  // only the chart to draw when it comes; the tournaments show only in the
  // tournament game.
  const chart = useExactQuery("resultsChart", asks.chart, { holdsFirstPaint: false });
  // Cash shows no tournaments: they are asked, for a switch to the tournament
  // game, once the chart is painted, so that the back end makes them after the
  // chart rather than beside it and their answer is not handed over and read
  // while the chart is drawn.
  const chartPainted = usePaintedOnce(chart !== null);
  const tournamentsNow = game === "tournament" || asks.chart === null || chartPainted;
  const tournaments = useQuery("tournaments", tournamentsNow ? asks.tournaments : null, { holdsFirstPaint: game === "tournament" });

  const status = evStatusOf(rules.equityBanningClientOpen, sites);
  const evReady = status === null && reportShown !== null && reportShown.pendingAllIns === 0;
  const exportOffered = mayExport(sites);
  const currency = money === "play" ? null : currencyOf(money);

  // The shaped rows are kept while the answer and the choices that order them
  // stay, so that the page drawn again for anything else hands the table the
  // same rows and it keeps what it drew.
  const shaped = useMemo(
    () => (reportShown === null ? null : { rows: displayRows(reportGrouping, reportShown.rows), total: displayRow(reportGrouping, reportShown.total) }),
    [reportShown, reportGrouping],
  );
  const rowSort = sortOf(tab === "time" ? view.timeSort : view.sort, game);
  const rowsDescending = tab === "time" ? view.timeDescending : view.descending;
  const rowMinimum = tab === "time" ? 0 : view.minHands;
  const tableRows = useMemo(
    () => (shaped === null ? null : sortRows(rowsWithAtLeast(shaped.rows, rowMinimum), rowSort, rowsDescending, evReady)),
    [shaped, rowMinimum, rowSort, rowsDescending, evReady],
  );

  if (kinds === null) return <ReadingHands />;
  if (!kinds.anyCash && !kinds.anyTournaments) {
    return (
      <div className="flex flex-col gap-4">
        <h1 className="text-2xl font-semibold">{t("Reports")}</h1>
        <EmptyState
          title={t("No reports yet")}
          text={t("Reports are made from the hands you played. Once they come in, from your poker client or imported, your results show up here.")}
        >
          <Button onClick={() => frame.navigate("import")}>{t("Import hands")}</Button>
        </EmptyState>
      </div>
    );
  }

  const modeSwitch =
    onModeChange === undefined ? null : (
      <SegmentedControl<ReportsMode>
        label={t("How the page shows your reports")}
        size="sm"
        value={mode}
        options={[
          { value: "beginner", label: t("Beginner") },
          { value: "expert", label: t("Expert") },
        ]}
        onChange={onModeChange}
      />
    );
  if (mode === "expert") {
    return (
      <div ref={box} data-testid="reports-page">
        <HabitsView
          games={[...(anyCash ? (["cash"] as const) : []), ...(anyTournaments ? (["tournament"] as const) : [])]}
          sites={frame.shared.sitesInUse}
          preferredCurrency={preferred}
          thresholds={userThresholds(frame.pageValues.hud)}
          openHands={frame.shared.openHands}
          saveFile={(name, text, type) => void frame.saveText(name, text, type)}
          tourDone={value.habitsTourDone}
          onTourDone={() => save({ ...value, habitsTourDone: true })}
          headerAction={modeSwitch}
        />
      </div>
    );
  }

  const tabs: ReportsTab[] = ["results", "where", "time", ...(game === "tournament" ? (["tournaments"] as ReportsTab[]) : []), "leaks"];
  const introTabs: ReportsTab[] = ["results", "where", "time", ...(anyTournaments ? (["tournaments"] as ReportsTab[]) : []), "leaks"];
  const openTab = (next: ReportsTab) =>
    save({ ...value, introDone: true, view: { ...view, tab: next, ...(next === "tournaments" ? { game: "tournament" as const } : {}) } });

  const total = shaped?.total ?? null;

  const exportReport = (groupingLabel: string, rows: readonly DisplayRow[] | null) => async () => {
    if (rows === null || total === null) return false;
    const title = `${game === "cash" ? "Cash" : "Tournaments"} results by ${groupingLabel}`;
    const text = reportCsv({
      groupingName: groupingLabel,
      game,
      money,
      evShown: evStatusOf(rules.equityBanningClientOpen, sites, true) === null,
      evReady,
      byKey: reportGrouping === "month",
      rows,
      total,
      totalLabel: "Total",
    });
    return frame.saveText(exportFileName(title, "csv"), text, "text/csv");
  };

  const tournamentList = tournaments ?? [];
  const tournamentMoney = tournamentCurrencyOf(view.tournamentMoney, preferred, tournamentList);
  const tournamentKindsList = tournamentKinds(tournamentList);
  const byBuyIn = tournaments === null ? null : buyInRows(tournamentList, tournamentMoney);

  const siteOptions = SITE_IDS.filter((site) => frame.shared.sitesInUse.includes(site) || site === view.site);

  return (
    <div ref={box} className="flex flex-col gap-4" data-testid="reports-page">
      <div className="flex items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold">{t("Reports")}</h1>
        <div className="flex items-center gap-2">
          {modeSwitch}
          {value.introDone && (
            <Button variant="ghost" size="sm" onClick={() => save({ ...value, introDone: false })}>
              {t("About Reports")}
            </Button>
          )}
        </div>
      </div>
      {!value.introDone && <ReportsIntro tabs={introTabs} onOpenTab={openTab} onDone={() => save({ ...value, introDone: true })} />}
      <div className="flex flex-wrap items-end gap-3">
        {anyCash && anyTournaments && <GamePicker game={game} onGame={(next) => choose({ game: next })} />}
        <PeriodPicker period={view.period} today={clock.today} onPeriod={(period) => choose({ period: readPeriod(period) })} />
        <SitePicker site={view.site} sites={siteOptions} onSite={(site) => choose({ site })} />
        {held !== null && held.tableSizes.length > 0 && (
          <Picker label={t("Table size")}>
            <Select
              label={t("Table size")}
              value={seats === null ? "all" : String(seats)}
              options={[{ value: "all", label: t("All tables") }, ...held.tableSizes.map((size) => ({ value: String(size), label: tableSizeText(size) }))]}
              onChange={(tableSize) => choose({ tableSize })}
            />
          </Picker>
        )}
        {game === "cash" && money !== null && held !== null && (
          <Picker label={t("Currency")}>
            <Select
              label={t("Currency")}
              value={money}
              options={held.moneyKinds.map((kind) => ({ value: kind.money, label: moneyName(kind.money) }))}
              onChange={(kind) => choose({ money: kind as MoneyKind })}
            />
          </Picker>
        )}
        {game === "tournament" && tournamentKindsList.length > 1 && (
          <Picker label={t("Currency")}>
            <Select
              label={t("Currency")}
              value={tournamentMoney}
              options={tournamentKindsList.map((kind) => ({ value: kind, label: moneyName(kind) }))}
              onChange={(kind) => choose({ tournamentMoney: kind as MoneyKind })}
            />
          </Picker>
        )}
      </div>
      <ReportTabs tabs={tabs} tab={tab} onTab={(one) => choose({ tab: one })} />
      <div role="tabpanel">
        {tab === "results" && (
          <ResultsTab
            total={total}
            points={chart}
            evReady={evReady}
            evStatus={status}
            chartView={view.chartView}
            onChartView={(chartView) => choose({ chartView })}
          />
        )}
        {tab === "where" &&
          (() => {
            const rows = tableRows;
            const label = t(GROUPING_NAMES[grouping]);
            return (
              <GroupedReportCard<WhereGrouping>
                title={t(CARD_TITLES[grouping])}
                grouping={grouping}
                groupings={whereGroupings(game).map((value) => ({ value, label: t(GROUPING_NAMES[value]) }))}
                onGrouping={(next) => choose({ grouping: next, sort: "group", descending: true })}
                minHands={view.minHands}
                onMinHands={(minHands) => choose({ minHands })}
                rows={rows}
                total={total}
                cash={game === "cash"}
                currency={currency}
                sort={sortOf(view.sort, game)}
                descending={view.descending}
                evReady={evReady}
                onSort={(field: SortField) => choose(nextSort(sortOf(view.sort, game), view.descending, field))}
                labelTip={grouping === "position" ? positionLabelTip : undefined}
                onExport={exportOffered ? exportReport(label, rows) : undefined}
                exportTitle={evStatusOf(rules.equityBanningClientOpen, sites, true) ?? undefined}
                narrow={narrow}
                note={
                  <>
                    {game === "cash"
                      ? t(
                          "Only hands you played are counted. Win rates are in big blinds of each hand, so stakes add up. “EV bb/100” is the win rate with the all-ins at what they were worth. “Won at SD” is the share of showdowns where the hand won you money: a split that leaves you even or behind is not a win.",
                        )
                      : t(
                          "Only hands you played are counted. Tournament chips are not money: results are in big blinds. “EV bb/100” is the win rate with the all-ins at what they were worth. “Won at SD” is the share of showdowns where the hand won you money: a split that leaves you even or behind is not a win.",
                        )}
                    {view.minHands > 0 && ` ${t("Rows with fewer hands than picked are hidden, but still count in the total.")}`}
                  </>
                }
              />
            );
          })()}
        {tab === "time" &&
          (() => {
            const rows = tableRows;
            const label = t(GROUPING_NAMES[view.timeGrouping]);
            return (
              <GroupedReportCard<TimeGrouping>
                title={t(CARD_TITLES[view.timeGrouping])}
                grouping={view.timeGrouping}
                groupings={TIME_GROUPINGS.map((value) => ({ value, label: t(GROUPING_NAMES[value]) }))}
                onGrouping={(next) => choose({ timeGrouping: next, timeSort: "group", timeDescending: true })}
                rows={rows}
                total={total}
                cash={game === "cash"}
                currency={currency}
                sort={sortOf(view.timeSort, game)}
                descending={view.timeDescending}
                evReady={evReady}
                onSort={(field: SortField) => {
                  const next = nextSort(sortOf(view.timeSort, game), view.timeDescending, field);
                  choose({ timeSort: next.sort, timeDescending: next.descending });
                }}
                onExport={exportOffered ? exportReport(label, rows) : undefined}
                exportTitle={evStatusOf(rules.equityBanningClientOpen, sites, true) ?? undefined}
                narrow={narrow}
                note={t(
                  "Days and hours are in your time zone. “Time into the session” counts from a session’s first hand: cash play on one site, in one kind of money, without a break of more than half an hour; or one tournament.",
                )}
              />
            );
          })()}
        {tab === "leaks" && (
          <LeakFinderTab
            game={game}
            seats={seats}
            site={view.site}
            money={game === "cash" ? (money ?? view.money ?? preferred ?? "play") : null}
            moneyKinds={held?.moneyKinds.length ?? 0}
            moneyLabel={money === null ? null : moneyName(money)}
            ready={game === "tournament" || held !== null}
            thresholds={userThresholds(frame.pageValues.hud)}
          />
        )}
        {tab === "tournaments" && (
          <TournamentsTab
            rows={byBuyIn}
            currency={tournamentMoney === "play" ? null : (tournamentMoney as Currency)}
            onExport={
              exportOffered && byBuyIn !== null
                ? () => frame.saveText(exportFileName("Tournaments by buy-in", "csv"), tournamentsCsv(byBuyIn, tournamentMoney), "text/csv")
                : undefined
            }
          />
        )}
      </div>
    </div>
  );
}

/** The row of the page's tabs. */
export function ReportTabs({ tabs, tab, onTab }: { tabs: readonly ReportsTab[]; tab: ReportsTab; onTab: (tab: ReportsTab) => void }) {
  return (
    <div role="tablist" aria-label={t("Reports")} className="flex flex-wrap gap-1 border-b border-border">
      {tabs.map((one) => (
        <button
          key={one}
          type="button"
          role="tab"
          aria-selected={one === tab}
          onClick={() => onTab(one)}
          className={cx(
            "-mb-px border-b-2 px-3 py-2 text-sm",
            one === tab ? "border-accent font-semibold text-text" : "border-transparent text-text-muted hover:text-text",
          )}
        >
          {t(TAB_TEXTS[one][0])}
        </button>
      ))}
    </div>
  );
}

/** True from the first paint after `shown` first held on. */
function usePaintedOnce(shown: boolean): boolean {
  const [painted, setPainted] = useState(false);
  useEffect(() => (shown && !painted ? afterNextPaint(() => setPainted(true)) : undefined), [shown, painted]);
  return painted;
}

/** The picker between cash games and tournaments. */
export function GamePicker({ game, onGame }: { game: Game; onGame: (game: Game) => void }) {
  return (
    <Picker label={t("Game")}>
      <SegmentedControl
        label={t("Game")}
        value={game}
        options={[
          { value: "cash", label: t("Cash") },
          { value: "tournament", label: t("Tournaments") },
        ]}
        onChange={(next) => onGame(next as Game)}
      />
    </Picker>
  );
}

/** The period the reports cover. */
export function PeriodPicker({ period, today, onPeriod }: { period: PeriodValue; today: string; onPeriod: (period: PeriodValue) => void }) {
  return (
    <Picker label={t("Period")}>
      <DateRangePicker label={t("Period")} value={period} presets={periodPresets()} today={today} onChange={onPeriod} />
    </Picker>
  );
}

/** The poker site the reports cover, or all of them. */
export function SitePicker({ site, sites, onSite }: { site: SiteId | null; sites: readonly SiteId[]; onSite: (site: SiteId | null) => void }) {
  return (
    <Picker label={t("Poker site")}>
      <Select
        label={t("Poker site")}
        value={site ?? "all"}
        options={[{ value: "all", label: t("All poker sites") }, ...sites.map((one) => ({ value: one, label: SITE_NAMES[one] }))]}
        onChange={(chosen) => onSite(chosen === "all" ? null : (chosen as SiteId))}
      />
    </Picker>
  );
}

/** A picker of the row over the tabs, with its name above it. */
function Picker({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <span className="text-xs text-text-muted">{label}</span>
      {children}
    </div>
  );
}
