// All-in EV graph: net won against all-in EV, with the showdown and
// non-showdown lines, in big blinds. While it is shown (and no client that bans
// equity runs) the window's all-in EV loop works out the all-ins still waiting.
import { useState } from "react";
import { formatNumber, formatSignedFixed } from "../../../frame/format";
import { useAllInEvLoop } from "../../../frame/allInEv/useAllInEvLoop";
import { t } from "../../../frame/i18n/strings";
import { usePokerClientRules } from "../../../frame/pokerClientRules";
import { useQuery } from "../../../frame/queries/useQuery";
import { Button } from "../../../ui/Button";
import { reportScope } from "../scope";
import { Empty, Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import type { ChartLine, ResultPoint } from "../../reports/chartData";
import { evStatus } from "../../reports/evTexts";
import { LINE_NAMES } from "../../reports/ResultsChart";
import { ResultsChart } from "../../reports/ResultsChart";
import { ResultsTable } from "../../reports/ResultsTable";
import type { SiteId } from "../../../frame/settings";

const WIDE_PX = 480;

/** Why the all-in EV line is missing, or null when it is ready. */
function evMissingReason(banned: boolean, sites: readonly SiteId[], pending: number | null): string | null {
  const status = evStatus(banned, sites);
  if (status !== null) return status;
  if (pending === null || pending > 0) return t("Working out the all-ins…");
  return null;
}

export function AllInEv({ ctx }: { ctx: WidgetContext }) {
  const rules = usePokerClientRules();
  useAllInEvLoop(!ctx.preview);
  const scope = reportScope(ctx.scope, ctx.sites);
  const report = useQuery("report", { scope, grouping: "tableSize", clock: ctx.scope.clock });
  const points = useQuery("resultsChart", { scope, clock: ctx.scope.clock });
  const [asTable, setAsTable] = useState(false);
  const counted = ctx.sites.length > 0 ? ctx.sites : ctx.sitesInUse;
  const reason = evMissingReason(rules.equityBanningClientOpen, counted, report?.pendingAllIns ?? null);
  const wide = ctx.width >= WIDE_PX;
  const lines: ChartLine[] = reason === null ? ["net", "ev", "showdown", "nonShowdown"] : ["net", "showdown", "nonShowdown"];
  const valueOf = (point: ResultPoint, line: ChartLine) => point[line];
  const bb = (value: number) => t("{{bb}} bb", { bb: formatSignedFixed(value, 1) });
  const enough = points !== null && points.length >= 2;
  const controls = (
    <>
      {wide && enough && reason !== null && <span className="text-xs text-text-muted" data-testid="ev-reason">{reason}</span>}
      {wide && enough && (
        <Button variant="ghost" size="sm" className="no-drag" onClick={() => setAsTable((shown) => !shown)}>
          {asTable ? t("View as chart") : t("View as table")}
        </Button>
      )}
    </>
  );
  const last = points !== null && points.length > 0 ? points[points.length - 1] : null;
  return (
    <WidgetCard ctx={ctx} controls={controls} page={{ id: "reports", label: t("Reports") }}>
      {points === null || report === null ? (
        <Reading />
      ) : !enough || last === null ? (
        <Empty text={t("No hands in this period.")} />
      ) : !wide ? (
        <div className="flex flex-col gap-2 text-sm">
          {lines.map((line) => (
            <div key={line} className="flex justify-between gap-2">
              <span className="text-text-muted">{t(LINE_NAMES[line])}</span>
              <span className="tabular-nums">{bb(valueOf(last, line))}</span>
            </div>
          ))}
          <div className="flex justify-between gap-2">
            <span className="text-text-muted">{t("Luck")}</span>
            <span className="tabular-nums">{reason === null ? bb(last.net - last.ev) : "…"}</span>
          </div>
          <p className="text-xs text-text-muted">{t("After {{n}} hands.", { n: formatNumber(last.hands) })}</p>
          <p className="text-xs text-text-muted">{reason ?? t("Widen the widget for the graph.")}</p>
        </div>
      ) : asTable ? (
        <ResultsTable points={points} lines={lines} />
      ) : (
        <div data-testid="all-in-ev-chart">
          <ResultsChart points={points} lines={lines} height={348} />
        </div>
      )}
    </WidgetCard>
  );
}
