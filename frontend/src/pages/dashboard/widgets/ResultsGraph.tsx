// Net won graph: the running total after each session (over the hands played)
// or each tournament (over the tournaments played); a point opens its session.
import { formatShortDate } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { SITE_NAMES } from "../../../frame/siteNames";
import { sessionStakes } from "../../sessions/sessionLogic";
import { runningTotal } from "../results";
import { Empty, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { emptyText, isTournaments, scopeCash, scopeCurrency, scopeTournaments, signedMoney } from "./common";
import { LineChart } from "./LineChart";

// A whole unit of money at least, so the axis of a flat line reads apart.
const MIN_SPAN_CENTS = 100;

export function ResultsGraph({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const tournaments = isTournaments(ctx);
  const cash = tournaments ? [] : scopeCash(ctx);
  const played = tournaments ? scopeTournaments(ctx) : [];
  const entries = tournaments
    ? played.map((row) => ({ net: row.netCents ?? 0, hands: row.hands, sessionId: row.sessionId, startedMs: row.startedMs }))
    : cash.map((row) => ({ net: row.net, hands: row.hands, sessionId: row.id, startedMs: row.startedMs }));
  const points = runningTotal(entries, tournaments);
  // Tournaments whose buy-in and prize the hands do not tell have no result to
  // draw: a line of such zeros would only be a broken axis.
  const known = tournaments ? played.some((row) => row.netCents !== null) : points.length > 0;
  const currency = scopeCurrency(ctx, tournaments ? played : cash);
  const labelOf = (index: number) => {
    const point = points[index];
    const date = formatShortDate(point.startedMs);
    if (tournaments) {
      const row = played.find((entry) => entry.sessionId === point.sessionId);
      return row === undefined ? date : `${date} · ${SITE_NAMES[row.site]} · ${row.buyIn}`;
    }
    const row = cash.find((entry) => entry.id === point.sessionId);
    return row === undefined ? date : `${date} · ${sessionStakes(row)}`;
  };
  return (
    <WidgetCard ctx={ctx} page={{ id: "sessions", label: t("Sessions") }}>
      {points.length === 0 ? (
        <Empty text={emptyText(ctx)} />
      ) : !known ? (
        <Empty text={t("Nothing to draw yet: the hands do not tell what these tournaments cost or paid.")} />
      ) : (
        <LineChart
          lines={[{ key: "net", label: t("Net won"), stroke: "stroke-chart-net", values: points.map((point) => point.total) }]}
          xs={points.map((point) => point.x)}
          width={Math.max(100, ctx.width - 34)}
          height={240}
          formatValue={(value) => signedMoney(Math.round(value), currency)}
          minSpan={MIN_SPAN_CENTS}
          pointLabel={labelOf}
          pointTitle={tournaments ? t("Open this tournament") : t("Open this session")}
          onPoint={ctx.preview || frame === null ? undefined : (index) => frame.shared.openSession(points[index].sessionId)}
        />
      )}
    </WidgetCard>
  );
}
