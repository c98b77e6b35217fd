// Calendar: the weeks up to this one, Monday first, each played day coloured
// by its result; a played day opens its hands.
import { useMemo } from "react";
import { formatNumber } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { useQuery } from "../../../frame/queries/useQuery";
import { dateFormatter, dayOf } from "../../../frame/time/dates";
import { cx } from "../../../ui/classes";
import { calendarGrid, calendarWeeks, dayStrength, longestStreak, type CalendarDay } from "../results";
import { cashRows, scopeHandsFilter, tournamentRows } from "../scope";
import { Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { isTournaments, scopeCurrency, signedMoney } from "./common";

const ALL = { from: null, to: null };
const CELL_PX = 12;
const WON = ["bg-positive/25", "bg-positive/45", "bg-positive/70", "bg-positive"];
const LOST = ["bg-negative/25", "bg-negative/45", "bg-negative/70", "bg-negative"];

const utc = (day: string) => Date.parse(`${day}T12:00:00Z`);

export function Calendar({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const all = useQuery("dashboard", { period: "all", clock: ctx.scope.clock });
  const weeks = calendarWeeks(Math.max(60, ctx.width - 34));
  const tournaments = isTournaments(ctx);
  const days = useMemo(() => {
    const map = new Map<string, CalendarDay>();
    if (all === null) return map;
    const add = (ms: number, net: number, unknown: boolean) => {
      const day = dayOf(ms);
      const entry = map.get(day) ?? { day, net: 0, entries: 0, unknownWins: 0 };
      entry.net += net;
      entry.entries += 1;
      if (unknown) entry.unknownWins += 1;
      map.set(day, entry);
    };
    if (tournaments) for (const row of tournamentRows(all, ctx.scope.money, ctx.sites, ALL)) add(row.startedMs, row.netCents ?? 0, row.prizeUnknown);
    else for (const row of cashRows(all, ctx.scope.money, ctx.sites, ALL)) add(row.startedMs, row.net, false);
    return map;
  }, [all, tournaments, ctx.scope.money, ctx.sites]);

  const grid = calendarGrid(ctx.scope.clock.today, weeks);
  const shownDays = grid.flat().filter((day) => days.has(day)).map((day) => days.get(day)!);
  const biggest = Math.max(0, ...shownDays.map((day) => Math.abs(day.net)));
  const currency = scopeCurrency(ctx, all === null ? [] : tournaments ? all.tournaments : all.cash);
  const long = dateFormatter({ weekday: "short", month: "short", day: "numeric", year: "numeric" }, "UTC");
  const monthName = dateFormatter({ month: "short" }, "UTC");
  const open = (day: string) => frame?.shared.openHands({ ...scopeHandsFilter(ctx.scope, ctx.sites), period: { from: day, to: day } });

  const monthLabels = grid.map((week, index) => {
    const first = week.find((day) => day.endsWith("-01"));
    const label = first !== undefined || index === 0 ? monthName.format(utc(first ?? week[0])) : null;
    return label;
  });
  if (monthLabels.length > 2 && (monthLabels[1] !== null || monthLabels[2] !== null) && !grid[0].some((day) => day.endsWith("-01"))) monthLabels[0] = null;

  const won = shownDays.filter((day) => day.net > 0).length;
  const lost = shownDays.filter((day) => day.net < 0).length;
  const byNet = [...shownDays].sort((a, b) => b.net - a.net || a.day.localeCompare(b.day));
  const streak = longestStreak(shownDays.map((day) => day.day));
  const weekdayNets = new Map<number, { net: number; count: number }>();
  for (const day of shownDays) {
    const weekday = new Date(utc(day.day)).getUTCDay();
    const entry = weekdayNets.get(weekday) ?? { net: 0, count: 0 };
    entry.net += day.net;
    entry.count += 1;
    weekdayNets.set(weekday, entry);
  }
  const bestWeekday = [...weekdayNets.entries()].sort((a, b) => b[1].net - a[1].net)[0];
  const weekdayName = dateFormatter({ weekday: "long" }, "UTC");

  return (
    <WidgetCard ctx={ctx} controls={<span className="text-xs text-text-muted">{t("Last {{count}} weeks", { count: weeks })}</span>}>
      {all === null ? (
        <Reading />
      ) : (
        <div className="flex flex-col gap-3" data-testid="calendar">
          <div className="flex gap-[3px]">
            <div className="flex w-[25px] flex-col gap-[3px] pt-4 text-[10px] leading-[12px] text-text-muted">
              {[t("Mon"), "", t("Wed"), "", t("Fri"), "", ""].map((label, index) => (
                <span key={index} className="h-3">
                  {label}
                </span>
              ))}
            </div>
            {grid.map((week, index) => (
              <div key={week[0]} className="flex flex-col gap-[3px]" style={{ width: CELL_PX }}>
                <span className="h-[13px] overflow-visible whitespace-nowrap text-[10px] leading-none text-text-muted">{monthLabels[index] ?? ""}</span>
                {week.map((day) => {
                  const entry = days.get(day);
                  const later = day > ctx.scope.clock.today;
                  const strength = entry === undefined ? 0 : dayStrength(entry.net, biggest);
                  const colour = later
                    ? "bg-transparent"
                    : entry === undefined
                      ? "bg-surface-raised"
                      : entry.net === 0
                        ? "bg-text-muted/40"
                        : entry.net > 0
                          ? WON[strength - 1]
                          : LOST[strength - 1];
                  const tip = [
                    long.format(utc(day)),
                    entry === undefined
                      ? t("Not played")
                      : `${tournaments ? t("{{count}} tournaments", { count: entry.entries }) : t("{{count}} sessions", { count: entry.entries })} · ${signedMoney(entry.net, currency)}`,
                    ...(entry !== undefined && entry.unknownWins > 0 ? [t("{{count}} wins whose prize is not in the hands, counted as nothing", { count: entry.unknownWins })] : []),
                  ].join("\n");
                  return entry !== undefined && !later ? (
                    <button
                      key={day}
                      type="button"
                      title={tip}
                      aria-label={t("Show the hands of {{group}}", { group: long.format(utc(day)) })}
                      className={cx("h-3 w-3 rounded-[3px]", colour, day === ctx.scope.clock.today && "ring-1 ring-text")}
                      onClick={() => open(day)}
                    />
                  ) : (
                    <span key={day} title={later ? undefined : tip} className={cx("h-3 w-3 rounded-[3px]", colour, day === ctx.scope.clock.today && "ring-1 ring-text")} />
                  );
                })}
              </div>
            ))}
          </div>
          <div className="flex flex-wrap items-center justify-between gap-2 text-xs text-text-muted">
            <span>
              {shownDays.length === 0
                ? t("No days played in these weeks.")
                : t("{{count}} days played · {{won}} won · {{lost}} lost", { count: shownDays.length, won: formatNumber(won), lost: formatNumber(lost) })}
            </span>
            <span className="flex items-center gap-1">
              {t("Lost")}
              {[...LOST].reverse().map((colour) => (
                <span key={colour} className={cx("h-2.5 w-2.5 rounded-[2px]", colour)} />
              ))}
              {WON.map((colour) => (
                <span key={colour} className={cx("h-2.5 w-2.5 rounded-[2px]", colour)} />
              ))}
              {t("Won")}
            </span>
          </div>
          {shownDays.length > 0 && (
            <div className="grid grid-cols-[repeat(auto-fill,minmax(9rem,1fr))] gap-3 text-sm">
              <Fact label={t("Best day")} value={signedMoney(byNet[0].net, currency)} note={long.format(utc(byNet[0].day))} onClick={() => open(byNet[0].day)} />
              <Fact
                label={t("Worst day")}
                value={signedMoney(byNet[byNet.length - 1].net, currency)}
                note={long.format(utc(byNet[byNet.length - 1].day))}
                onClick={() => open(byNet[byNet.length - 1].day)}
              />
              {bestWeekday !== undefined && (
                <Fact
                  label={t("Best day of the week")}
                  value={weekdayName.format(Date.UTC(2024, 0, 7 + bestWeekday[0], 12))}
                  note={t("{{net}} over {{count}} days", { net: signedMoney(bestWeekday[1].net, currency), count: bestWeekday[1].count })}
                />
              )}
              {streak !== null && (
                <Fact label={t("Most days in a row")} value={t("{{count}} days", { count: streak.count })} note={t("from {{day}}", { day: long.format(utc(streak.from)) })} />
              )}
              <Fact
                label={t("Average day")}
                value={signedMoney(Math.round(shownDays.reduce((sum, day) => sum + day.net, 0) / shownDays.length), currency)}
                note={t("over the days played")}
              />
            </div>
          )}
        </div>
      )}
    </WidgetCard>
  );
}

function Fact({ label, value, note, onClick }: { label: string; value: string; note: string; onClick?: () => void }) {
  const body = (
    <>
      <span className="block text-xs text-text-muted">{label}</span>
      <span className="block font-semibold tabular-nums">{value}</span>
      <span className="block text-xs text-text-muted">{note}</span>
    </>
  );
  return onClick === undefined ? (
    <div>{body}</div>
  ) : (
    <button type="button" className="rounded text-left hover:bg-contrast/5" onClick={onClick}>
      {body}
    </button>
  );
}
