// The Reports page's "Results" tab: five tiles over the report's total and the
// results chart, as a chart or as a table.
import { formatNumber, formatSignedFixed } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { HelpTooltip } from "../../ui/HelpTooltip";
import { Panel } from "../../ui/Panel";
import { ReadingHands } from "../../hands/ReadingHands";
import type { ChartLine, ResultPoint } from "./chartData";
import { chartValue, ResultsChart } from "./ResultsChart";
import { ResultsTable } from "./ResultsTable";
import { help, type HelpKey } from "./reportTexts";
import type { DisplayRow } from "./reportRows";

export interface ResultsTabProps {
  total: DisplayRow | null;
  points: readonly ResultPoint[] | null;
  evReady: boolean;
  /** The EV status text, or null. */
  evStatus: string | null;
  chartView: "chart" | "table";
  onChartView: (view: "chart" | "table") => void;
}

function Tile({ helpKey, value, under }: { helpKey: HelpKey; value: string; under?: string }) {
  return (
    <div className="rounded-xl border border-border bg-surface p-4" data-testid={`tile-${helpKey}`}>
      <div className="text-xs text-text-muted">
        <HelpTooltip help={help(helpKey)}>{help(helpKey).name}</HelpTooltip>
      </div>
      <div className="mt-1 text-2xl font-semibold tabular-nums">{value}</div>
      {under !== undefined && <div className="mt-0.5 text-xs text-text-muted">{under}</div>}
    </div>
  );
}

function luckWords(luck: number): string {
  const rounded = Math.round(luck * 10) / 10;
  if (rounded > 0) return t("more than the all-ins were worth");
  if (rounded < 0) return t("less than the all-ins were worth");
  return t("as the all-ins were worth");
}

// The lines offered, one list each way, so that the chart drawn again with the
// page keeps its shaped lines rather than shaping them again.
const LINES_WITH_EV: readonly ChartLine[] = ["net", "ev", "showdown", "nonShowdown"];
const LINES_WITHOUT_EV: readonly ChartLine[] = ["net", "showdown", "nonShowdown"];

/** The "Results" tab. */
export function ResultsTab({ total, points, evReady, evStatus, chartView, onChartView }: ResultsTabProps) {
  const ready = total !== null;
  const luck = total === null ? 0 : total.netBb - total.evBb;
  const lines = evReady ? LINES_WITH_EV : LINES_WITHOUT_EV;
  return (
    <div className="flex flex-col gap-4">
      <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-5">
        <Tile helpKey="hands" value={ready ? formatNumber(total.hands) : "…"} />
        <Tile helpKey="result" value={ready ? t("{{bb}} bb", { bb: chartValue(total.netBb) }) : "…"} />
        <Tile
          helpKey="winRate"
          value={!ready ? "…" : total.hands === 0 ? "–" : formatSignedFixed(total.bbPer100, 1)}
          under={t("bb per 100 hands")}
        />
        <Tile
          helpKey="evWinRate"
          value={ready && evReady ? (total.hands === 0 ? "–" : formatSignedFixed(total.evBbPer100, 1)) : "…"}
          under={t("all-ins at what they were worth")}
        />
        <Tile
          helpKey="luck"
          value={ready && evReady ? t("{{bb}} bb", { bb: chartValue(luck) }) : "…"}
          under={evStatus ?? (!ready ? undefined : evReady ? luckWords(luck) : t("working out the all-ins"))}
        />
      </div>
      <Panel
        title={t("Results over the hands played")}
        action={
          <Button variant="secondary" size="sm" onClick={() => onChartView(chartView === "chart" ? "table" : "chart")}>
            {chartView === "chart" ? t("View as table") : t("View as chart")}
          </Button>
        }
      >
        {points === null ? (
          <ReadingHands />
        ) : points.length <= 1 ? (
          <p className="p-6 text-center text-sm text-text-muted">{t("No hands in this period.")}</p>
        ) : chartView === "chart" ? (
          <ResultsChart points={points} lines={lines} />
        ) : (
          <ResultsTable points={points} lines={lines} />
        )}
      </Panel>
      <p className="text-sm text-text-muted">
        {t(
          "Everything is in big blinds of each hand, so stakes add up. The all-in EV counts every all-in you showed down heads-up at what it was worth when the money went in: your equity times the pot, less what you put in, after rake. A multiway all-in counts at what it came to.",
        )}
      </p>
    </div>
  );
}
