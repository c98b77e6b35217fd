// Key numbers: net won, win rate or ROI, volume and time of the scope.
import { formatDuration, formatNumber, formatPercent, formatSignedFixed, formatSignedPercent } from "../../../frame/format";
import { t } from "../../../frame/i18n/strings";
import { cashNumbers, tournamentNumbers } from "../results";
import { Empty, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { emptyText, isTournaments, scopeCash, scopeCurrency, scopeTournaments, signedMoney, money, Stat, toneOf } from "./common";

export function KeyNumbers({ ctx }: { ctx: WidgetContext }) {
  return (
    <WidgetCard ctx={ctx} page={{ id: "sessions", label: t("Sessions") }}>
      {isTournaments(ctx) ? <TournamentNumbers ctx={ctx} /> : <CashNumbers ctx={ctx} />}
    </WidgetCard>
  );
}

const GRID = "grid grid-cols-[repeat(auto-fit,minmax(11rem,1fr))] gap-4";

function CashNumbers({ ctx }: { ctx: WidgetContext }) {
  const rows = scopeCash(ctx);
  if (rows.length === 0) return <Empty text={emptyText(ctx)} />;
  const numbers = cashNumbers(rows);
  const currency = scopeCurrency(ctx, rows);
  const rate = numbers.bbPer100;
  const differs = rate !== null && Math.sign(rate) !== Math.sign(numbers.net) && numbers.net !== 0 && rate !== 0;
  return (
    <div className={GRID}>
      <Stat
        label={t("Net won")}
        value={signedMoney(numbers.net, currency)}
        tone={toneOf(numbers.net)}
        note={t("{{count}} sessions", { count: numbers.sessions })}
        testId="key-net"
      />
      <Stat
        label={t("Win rate")}
        value={rate === null ? "–" : formatSignedFixed(rate, 1)}
        tone={toneOf(rate ?? 0)}
        note={differs ? t("bb per 100 hands · differs from net across stakes") : t("big blinds per 100 hands")}
      />
      <Stat label={t("Hands")} value={formatNumber(numbers.hands)} note={t("played")} />
      <Stat label={t("Time played")} value={formatDuration(numbers.minutes)} note={t("at the tables")} />
    </div>
  );
}

function TournamentNumbers({ ctx }: { ctx: WidgetContext }) {
  const rows = scopeTournaments(ctx);
  if (rows.length === 0) return <Empty text={emptyText(ctx)} />;
  const numbers = tournamentNumbers(rows);
  const currency = scopeCurrency(ctx, rows);
  const cashed = money(numbers.cashed, currency);
  const buyIns = money(numbers.buyIns, currency);
  return (
    <div className={GRID}>
      <Stat
        label={t("Net won")}
        value={signedMoney(numbers.net, currency)}
        tone={toneOf(numbers.net)}
        note={
          numbers.reEntries > 0
            ? t("{{cashed}} back on {{buyIns}} in buy-ins, {{count}} re-entries included", { cashed, buyIns, count: numbers.reEntries })
            : t("{{cashed}} back on {{buyIns}} in buy-ins", { cashed, buyIns })
        }
        testId="key-net"
      />
      <Stat
        label={t("ROI")}
        value={numbers.roi === null ? "–" : formatSignedPercent(numbers.roi)}
        tone={toneOf(numbers.roi ?? 0)}
        note={numbers.someCostUnknown ? t("return on the buy-ins known, tournaments without one left out") : t("return on the buy-ins")}
      />
      <Stat
        label={t("Played")}
        value={formatNumber(numbers.played)}
        note={t("{{won}} won · {{hands}} hands", { won: formatNumber(numbers.won), hands: formatNumber(numbers.hands) })}
      />
      <Stat
        label={t("In the money")}
        value={numbers.finished === 0 ? "–" : formatPercent((numbers.inTheMoney / numbers.finished) * 100)}
        note={t("{{n}} of {{total}} played to the end", { n: formatNumber(numbers.inTheMoney), total: formatNumber(numbers.finished) })}
      />
    </div>
  );
}
