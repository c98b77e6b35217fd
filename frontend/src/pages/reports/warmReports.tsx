// The Reports page's warmers: one draws out of sight what the page shows on
// its first open, the heading, the welcome card, the pickers, the tabs and the
// results tab's tiles; the other shapes a made-up results curve as large as a
// real one through the chart's code, makes the formatters the page uses and
// draws the chart. The first open of the page then draws at the speed of later
// ones. The first also asks ahead the report and the chart the page opens with.
import type { ReactNode } from "react";
import type { PageWarmer } from "../../frame/pages/pageWarmers";
import { t } from "../../frame/i18n/strings";
import { SITE_IDS } from "../../frame/settings";
import { Button } from "../../ui/Button";
import { CHART_LINES, type ResultPoint } from "./chartData";
import { madeUpCurve, shapeMadeUpChart, WARM_CHART_WIDTH as WIDTH } from "./chartWarmUp";
import { chartValue, ResultsChart } from "./ResultsChart";
import { ReportsAhead } from "./ReportsAhead";
import { ReportsIntro } from "./ReportsIntro";
import { GamePicker, PeriodPicker, ReportTabs, SitePicker } from "./ReportsPage";
import type { ReportsTab } from "./reportsValue";
import type { DisplayRow } from "./reportRows";
import { ResultsTab } from "./ResultsTab";

const TABS: readonly ReportsTab[] = ["results", "where", "time", "tournaments", "leaks"];
const nothing = () => {};

/** The total row of a made-up curve, as the results tab's tiles show it. */
export function madeUpTotal(points: readonly ResultPoint[]): DisplayRow {
  const last = points[points.length - 1];
  const per100 = (bb: number) => (last.hands === 0 ? 0 : (bb * 100) / last.hands);
  return {
    key: "total",
    label: "Total",
    hands: last.hands,
    net: Math.round(last.net * 100),
    netBb: last.net,
    bbPer100: per100(last.net),
    evBb: last.ev,
    evBbPer100: per100(last.ev),
    sawFlop: Math.round(last.hands * 0.3),
    showdown: Math.round(last.hands * 0.1),
    showdowns: Math.round(last.hands * 0.05),
    wonAtShowdown: 0.5,
  };
}

/** Runs the chart's shaping and the page's formatters once, and gives the chart to draw out of sight. */
function drawChart(): ReactNode {
  const points = shapeMadeUpChart(chartValue);
  return (
    <div style={{ width: WIDTH + 150 }}>
      <ResultsChart points={points} lines={CHART_LINES} />
    </div>
  );
}

/**
 * Gives the page's first view but its chart to draw out of sight: the heading,
 * the welcome card, the pickers, the tabs and the results tab's tiles.
 */
function drawPage(): ReactNode {
  return (
    <div className="flex flex-col gap-4" style={{ width: WIDTH + 150 }}>
      <div className="flex items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold">{t("Reports")}</h1>
        <Button variant="ghost" size="sm" onClick={nothing}>
          {t("About Reports")}
        </Button>
      </div>
      <ReportsIntro tabs={TABS} onOpenTab={nothing} onDone={nothing} />
      <div className="flex flex-wrap items-end gap-3">
        <GamePicker game="cash" onGame={nothing} />
        <PeriodPicker period="all" today={new Date().toISOString().slice(0, 10)} onPeriod={nothing} />
        <SitePicker site={null} sites={SITE_IDS} onSite={nothing} />
      </div>
      <ReportTabs tabs={TABS} tab="results" onTab={nothing} />
      <div role="tabpanel">
        <ResultsTab total={madeUpTotal(madeUpCurve())} points={null} evReady={true} evStatus={null} chartView="chart" onChartView={nothing} />
      </div>
    </div>
  );
}

/**
 * The Reports page's warmers, one per idle moment so that neither holds the
 * window long: the page's view with the ask-ahead, then its chart.
 */
export const reportsWarmer: PageWarmer = { page: "reports", draw: drawPage, Ahead: ReportsAhead };
export const reportsChartWarmer: PageWarmer = { page: "reports", draw: drawChart };
