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
import { LineChart, type ChartLine } from "./LineChart";
import type { ReportAnswer } from "./reportRows";

export interface ResultPoint {
  hands: number;
  net: number;
  ev: number;
  showdown: number;
  nonShowdown: number;
  at: number | null;
  session: number | null;
}

const WIDE_PX = 480;

/** Why the all-in EV line is missing, or null when it is ready. */
export function evMissingReason(banned: boolean, sites: readonly string[], pending: number | null): string | null {
  if (banned) return t("All-in EV hidden while Winamax, Party Poker or another client banning equity is open");
  if (sites.length > 0 && sites.every((site) => site === "winamax")) return t("No all-in EV on Winamax hands: its rules allow no equity calculator");
  if (pending === null || pending > 0) return t("Working out the all-ins…");
  return null;
}

export function AllInEv({ ctx }: { ctx: WidgetContext }) {
  const rules = usePokerClientRules();
  useAllInEvLoop(!ctx.preview);
  const scope = reportScope(ctx.scope, ctx.sites);
  const report = useQuery<ReportAnswer>("report", { scope, grouping: "tableSize", clock: ctx.scope.clock });
  const points = useQuery<ResultPoint[]>("resultsChart", { scope, clock: ctx.scope.clock });
  const [asTable, setAsTable] = useState(false);
  const counted = ctx.sites.length > 0 ? ctx.sites : ctx.sitesInUse;
  const reason = evMissingReason(rules.equityBanningClientOpen, counted, report?.pendingAllIns ?? null);
  const wide = ctx.width >= WIDE_PX;
  const lines: ChartLine[] =
    points === null
      ? []
      : [
          { key: "net", label: t("Result"), stroke: "stroke-chart-net", values: points.map((point) => point.net) },
          ...(reason === null ? [{ key: "ev", label: t("All-in EV"), stroke: "stroke-chart-ev", values: points.map((point) => point.ev) }] : []),
          { key: "showdown", label: t("Showdown"), stroke: "stroke-chart-showdown", values: points.map((point) => point.showdown) },
          { key: "nonShowdown", label: t("No showdown"), stroke: "stroke-chart-non-showdown", values: points.map((point) => point.nonShowdown) },
        ];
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
            <div key={line.key} className="flex justify-between gap-2">
              <span className="text-text-muted">{line.label}</span>
              <span className="tabular-nums">{bb(line.values[line.values.length - 1])}</span>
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
        <ChartTable points={points} lines={lines} />
      ) : (
        <div style={{ minHeight: 348 }} data-testid="all-in-ev-chart">
          <LineChart lines={lines} xs={points.map((point) => point.hands)} width={Math.max(100, ctx.width - 34)} height={348} formatValue={(value) => formatSignedFixed(value, 1)} pointLabel={(index) => t("After {{n}} hands.", { n: formatNumber(points[index].hands) })} />
          <ul className="mt-2 flex flex-wrap gap-4 text-xs text-text-muted">
            {lines.map((line) => (
              <li key={line.key} className="flex items-center gap-1.5">
                <svg width="14" height="4" aria-hidden="true">
                  <line x1="0" x2="14" y1="2" y2="2" strokeWidth="3" className={line.stroke} />
                </svg>
                {line.label}
              </li>
            ))}
          </ul>
        </div>
      )}
    </WidgetCard>
  );
}

/** The chart's points as a table, at most 20 rows evenly picked. */
function ChartTable({ points, lines }: { points: ResultPoint[]; lines: ChartLine[] }) {
  const step = Math.max(1, Math.ceil(points.length / 20));
  const picked = points.map((_, index) => index).filter((index) => index % step === 0 || index === points.length - 1);
  return (
    <table className="w-full text-sm">
      <thead className="text-xs text-text-muted">
        <tr>
          <th className="px-2 py-1 text-left">{t("Hands")}</th>
          {lines.map((line) => (
            <th key={line.key} className="px-2 py-1 text-right">
              {line.label}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {picked.map((index) => (
          <tr key={index} className="border-t border-border">
            <td className="px-2 py-1 tabular-nums">{formatNumber(points[index].hands)}</td>
            {lines.map((line) => (
              <td key={line.key} className="px-2 py-1 text-right tabular-nums">
                {formatSignedFixed(line.values[index], 1)}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
