// Helpers the widgets share: the scope's rows, money in the scope's currency,
// empty texts, and a small stat tile.
import type { ReactNode } from "react";
import { formatSignedAmount, formatAmount, type Currency } from "../../../frame/format";
import { currentLanguage, t } from "../../../frame/i18n/strings";
import { localeOf } from "../../../frame/i18n/languages";
import { SITE_NAMES } from "../../../frame/siteNames";
import { cx } from "../../../ui/classes";
import type { SessionRow } from "../../sessions/sessionLogic";
import { cashRows, tournamentRows, type TournamentResult } from "../scope";
import type { WidgetContext } from "../widgetContext";

export function isTournaments(ctx: WidgetContext): boolean {
  return ctx.scope.game === "tournaments";
}

export function scopeCash(ctx: WidgetContext, bounds = ctx.bounds): SessionRow[] {
  return cashRows(ctx.answer, ctx.scope.money, ctx.sites, bounds);
}

export function scopeTournaments(ctx: WidgetContext, bounds = ctx.bounds): TournamentResult[] {
  return tournamentRows(ctx.answer, ctx.scope.money, ctx.sites, bounds);
}

/** The currency amounts of the scope are shown in; null for chips and play money. */
export function scopeCurrency(ctx: WidgetContext, rows: readonly { netCurrency?: Currency | null; currency?: Currency | null }[] = []): Currency | null {
  if (ctx.scope.money !== null && ctx.scope.money !== "play") return ctx.scope.money;
  for (const row of rows) {
    const currency = row.netCurrency ?? row.currency ?? null;
    if (currency !== null) return currency;
  }
  return null;
}

export function signedMoney(value: number, currency: Currency | null): string {
  return formatSignedAmount(value, currency);
}

export function money(value: number, currency: Currency | null): string {
  return formatAmount(value, currency);
}

/** The picked sites' names joined as alternatives ("A or B"). */
function sitesAlternatives(ctx: WidgetContext): string {
  const names = ctx.sites.map((site) => SITE_NAMES[site]);
  try {
    return new Intl.ListFormat(localeOf(currentLanguage()), { type: "disjunction" }).format(names);
  } catch {
    return names.join(", ");
  }
}

/** The usual empty text of a results widget. */
export function emptyText(ctx: WidgetContext): string {
  const tournaments = isTournaments(ctx);
  const any = tournaments ? ctx.answer.anyTournaments : ctx.answer.anyCash;
  if (!any) return tournaments ? t("No tournaments yet.") : t("No cash games yet.");
  if (ctx.sites.length > 0) {
    const site = sitesAlternatives(ctx);
    return tournaments ? t("No tournaments on {{site}} in this period.", { site }) : t("No sessions on {{site}} in this period.", { site });
  }
  return tournaments ? t("No tournaments in this period.") : t("No sessions in this period.");
}

export function toneOf(value: number): string {
  return value > 0 ? "text-positive" : value < 0 ? "text-negative" : "text-text-muted";
}

export function Stat({ label, value, note, tone, testId }: { label: string; value: ReactNode; note?: ReactNode; tone?: string; testId?: string }) {
  return (
    <div className="flex min-w-0 flex-col gap-1" data-testid={testId}>
      <span className="text-xs font-medium text-text-muted">{label}</span>
      <span className={cx("text-2xl font-semibold tabular-nums", tone)}>{value}</span>
      {note !== undefined && <span className="text-xs text-text-muted">{note}</span>}
    </div>
  );
}

/** How many table rows fit: 10 while the widget takes its content's height, else as many as its height holds, 1 to 30. */
export function rowsThatFit(ctx: WidgetContext, rowPx = 33, chromePx = 140): number {
  if (ctx.heightPx === null) return 10;
  return Math.max(1, Math.min(30, Math.floor((ctx.heightPx - chromePx) / rowPx)));
}
