// Recent sessions (or tournaments): the latest ones, newest first, each row
// opening its session.
import { formatDuration, formatNumber, formatShortDate } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { SITE_NAMES } from "../../../frame/siteNames";
import { Icon } from "../../../ui/Icon";
import { Tooltip } from "../../../ui/Tooltip";
import { cx } from "../../../ui/classes";
import { sessionBbPer100, sessionStakes, tableSizes, tournamentTitle } from "../../sessions/sessionLogic";
import { inTheMoney } from "../results";
import type { TournamentResult } from "../scope";
import { Empty, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { emptyText, isTournaments, money, rowsThatFit, scopeCash, scopeCurrency, scopeTournaments, signedMoney, toneOf } from "./common";

const CELL = "px-2 py-1.5 text-left";

export function RecentSessions({ ctx }: { ctx: WidgetContext }) {
  const tournaments = isTournaments(ctx);
  return (
    <WidgetCard ctx={ctx} title={tournaments ? t("Recent tournaments") : undefined} page={{ id: "sessions", label: t("Sessions") }}>
      {tournaments ? <Tournaments ctx={ctx} /> : <Cash ctx={ctx} />}
    </WidgetCard>
  );
}

function Latest({ shown, total }: { shown: number; total: number }) {
  if (total <= shown) return null;
  return <p className="mt-2 text-xs text-text-muted">{t("Latest {{limit}} of {{total}}", { limit: shown, total: formatNumber(total) })}</p>;
}

function Cash({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const rows = [...scopeCash(ctx)].sort((a, b) => b.startedMs - a.startedMs || b.id - a.id);
  if (rows.length === 0) return <Empty text={emptyText(ctx)} />;
  const shown = rows.slice(0, rowsThatFit(ctx));
  return (
    <>
      <table className="w-full text-sm" data-testid="recent-sessions">
        <thead className="text-xs text-text-muted">
          <tr>
            <th className={CELL}>{t("Date")}</th>
            <th className={CELL}>{t("Game")}</th>
            <th className={cx(CELL, "text-right")}>{t("Tables")}</th>
            <th className={cx(CELL, "text-right")}>{t("Hands")}</th>
            <th className={cx(CELL, "text-right")}>{t("Time")}</th>
            <th className={cx(CELL, "text-right")}>{t("bb/100")}</th>
            <th className={cx(CELL, "text-right")}>{t("Result")}</th>
          </tr>
        </thead>
        <tbody>
          {shown.map((row) => (
            <tr
              key={row.id}
              className="cursor-pointer border-t border-border hover:bg-contrast/5"
              title={t("Open this session")}
              onClick={() => frame?.shared.openSession(row.id)}
            >
              <td className={CELL}>{formatShortDate(row.startedMs)}</td>
              <td className={cx(CELL, "truncate")}>{`${SITE_NAMES[row.site]} · ${sessionStakes(row)} · ${tableSizes(row)}`}</td>
              <td className={cx(CELL, "text-right tabular-nums")}>{formatNumber(row.tables.length)}</td>
              <td className={cx(CELL, "text-right tabular-nums")}>{formatNumber(row.hands)}</td>
              <td className={cx(CELL, "text-right tabular-nums")}>{formatDuration(row.durationMinutes)}</td>
              <td className={cx(CELL, "text-right tabular-nums")}>{sessionBbPer100(row)}</td>
              <td className={cx(CELL, "text-right tabular-nums", toneOf(row.netBb))}>
                <Icon name={row.netBb >= 0 ? "arrow-up" : "arrow-down"} className="mr-1 inline size-3" />
                {signedMoney(row.net, row.netCurrency ?? scopeCurrency(ctx))}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <Latest shown={shown.length} total={rows.length} />
    </>
  );
}

function placeCell(row: TournamentResult) {
  const itm = inTheMoney(row);
  let place = "–";
  if (row.place !== null) place = formatNumber(row.place);
  else if (row.finished) place = t("Out");
  return (
    <span className="inline-flex items-center gap-1">
      {itm && <span title={t("In the money")} className="text-positive">$</span>}
      {row.place === 1 && <Icon name="crown" className="size-3 text-tone-warm" />}
      {row.place === null ? <Tooltip content={t("The hands do not say where it ended")}>{place}</Tooltip> : place}
    </span>
  );
}

function received(row: TournamentResult, currency: ReturnType<typeof scopeCurrency>): string {
  if (row.prizeCents === null) return row.bountiesCents > 0 ? t("{{money}} + prize", { money: money(row.bountiesCents, currency) }) : t("prize");
  const total = row.prizeCents + row.bountiesCents;
  return total === 0 ? "–" : money(total, currency);
}

function Tournaments({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const rows = scopeTournaments(ctx);
  if (rows.length === 0) return <Empty text={emptyText(ctx)} />;
  const shown = rows.slice(0, rowsThatFit(ctx));
  return (
    <>
      <table className="w-full text-sm" data-testid="recent-sessions">
        <thead className="text-xs text-text-muted">
          <tr>
            <th className={CELL}>{t("Date")}</th>
            <th className={CELL}>{t("Tournament")}</th>
            <th className={cx(CELL, "text-right")}>{t("Hands")}</th>
            <th className={cx(CELL, "text-right")}>{t("Time")}</th>
            <th className={cx(CELL, "text-right")}>{t("Place")}</th>
            <th className={cx(CELL, "text-right")}>{t("Received")}</th>
            <th className={cx(CELL, "text-right")}>{t("Result")}</th>
          </tr>
        </thead>
        <tbody>
          {shown.map((row) => {
            const currency = row.currency ?? scopeCurrency(ctx);
            return (
              <tr
                key={row.sessionId}
                className="cursor-pointer border-t border-border hover:bg-contrast/5"
                title={t("Open this tournament")}
                onClick={() => frame?.shared.openSession(row.sessionId)}
              >
                <td className={CELL}>{formatShortDate(row.startedMs)}</td>
                <td className={cx(CELL, "truncate")}>
                  <span title={t("Tournament #{{id}}", { id: row.tournamentId })}>{tournamentTitle(row.tournamentId, row.title)}</span>
                  <span className="text-text-muted">{` · ${SITE_NAMES[row.site]} · ${row.buyIn}`}</span>
                  {row.entries > 1 && (
                    <span className="text-text-muted" title={t("Entered again after being knocked out: each entry is a buy-in")}>
                      {` × ${row.entries}`}
                    </span>
                  )}
                </td>
                <td className={cx(CELL, "text-right tabular-nums")}>{formatNumber(row.hands)}</td>
                <td className={cx(CELL, "text-right tabular-nums")}>{formatDuration(row.durationMinutes)}</td>
                <td className={cx(CELL, "text-right tabular-nums")}>{placeCell(row)}</td>
                <td className={cx(CELL, "text-right tabular-nums")}>{received(row, currency)}</td>
                <td className={cx(CELL, "text-right tabular-nums", toneOf(row.netCents ?? 0))}>
                  {row.prizeUnknown && <Icon name="trophy" className="mr-1 inline size-3" aria-label={t("A win, prize not known")} />}
                  {row.netCents === null ? "–" : signedMoney(row.netCents, currency)}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <Latest shown={shown.length} total={rows.length} />
    </>
  );
}
