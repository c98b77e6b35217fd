// The report widgets: big blinds won per 100 hands, one bar per group of a
// report over the scope (by stakes or table size, by day or hour, by session
// length, by position); a group opens its hands.
import { useState } from "react";
import { formatNumber, formatSignedFixed } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { useQuery } from "../../../frame/queries/useQuery";
import { cx } from "../../../ui/classes";
import { SegmentedControl } from "../../../ui/SegmentedControl";
import { reportScope, scopeHandsFilter } from "../scope";
import { Empty, Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { isTournaments } from "./common";
import type { DisplayRow, Report } from "../../reports/reportRows";
import { barRows, barScale, FEW_HANDS, type BarGrouping } from "./reportRows";

const WIDE_PX = 420;

function useReport(ctx: WidgetContext, grouping: BarGrouping): Report | null {
  return useQuery("report", { scope: reportScope(ctx.scope, ctx.sites), grouping, clock: ctx.scope.clock });
}

function tooltip(row: DisplayRow): string {
  const text = t("{{rate}} bb/100 over {{n}} hands", { rate: formatSignedFixed(row.bbPer100, 1), n: formatNumber(row.hands) });
  return row.hands < FEW_HANDS ? `${text} · ${t("too few to say much")}` : text;
}

function useOpenRow(ctx: WidgetContext, grouping: BarGrouping) {
  const frame = useFrameIfAny();
  return (row: DisplayRow) => {
    if (row.hands === 0 || ctx.preview || frame === null) return;
    frame.shared.openHands({
      ...scopeHandsFilter(ctx.scope, ctx.sites),
      report: { cuts: [{ grouping, key: row.key }], positions: [], label: row.label },
    });
  };
}

/** Bars in rows: each group's label, bar and rate. */
function RowBars({ ctx, grouping, answer }: { ctx: WidgetContext; grouping: BarGrouping; answer: Report }) {
  const open = useOpenRow(ctx, grouping);
  const rows = barRows(grouping, answer.rows);
  if (rows.length === 0) return <Empty text={t("No hands in this period.")} />;
  const scale = barScale(rows);
  const wide = ctx.width >= WIDE_PX;
  return (
    <ul className="flex flex-col gap-1.5" data-testid={`bars-${grouping}`}>
      {rows.map((row) => {
        const value = row.bbPer100;
        const share = Math.min(1, Math.abs(value) / scale) * 50;
        return (
          <li key={row.key}>
            <button
              type="button"
              title={tooltip(row)}
              aria-label={`${row.label}: ${tooltip(row)}. ${t("Show these hands on the Hands page")}`}
              className={cx("grid w-full grid-cols-[6rem_1fr_4rem] items-center gap-2 rounded px-1 text-left text-sm hover:bg-contrast/5", wide && "grid-cols-[6rem_1fr_4rem_4rem]", row.hands < FEW_HANDS && "opacity-50")}
              onClick={() => open(row)}
            >
              <span className="truncate">{row.label}</span>
              <span className="relative h-3">
                <span className="absolute inset-y-0 left-1/2 w-px bg-chart-baseline" />
                <span
                  className={cx("absolute inset-y-0 rounded-sm", value >= 0 ? "bg-positive" : "bg-negative")}
                  style={value >= 0 ? { left: "50%", width: `${share}%` } : { right: "50%", width: `${share}%` }}
                />
              </span>
              <span className={cx("text-right tabular-nums", value > 0 ? "text-positive" : value < 0 ? "text-negative" : "text-text-muted")}>
                {formatSignedFixed(value, 1)}
              </span>
              {wide && <span className="text-right text-xs tabular-nums text-text-muted">{formatNumber(row.hands)}</span>}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

/** Bars in columns: every day of the week or hour of the day. */
function ColumnBars({ ctx, grouping, answer }: { ctx: WidgetContext; grouping: BarGrouping; answer: Report }) {
  const open = useOpenRow(ctx, grouping);
  const rows = barRows(grouping, answer.rows);
  if (answer.rows.length === 0) return <Empty text={t("No hands in this period.")} />;
  const scale = barScale(rows.filter((row) => row.hands > 0));
  return (
    <div className="flex h-40 items-stretch gap-1" data-testid={`bars-${grouping}`}>
      {rows.map((row, index) => {
        const value = row.bbPer100;
        const share = Math.min(1, Math.abs(value) / scale) * 50;
        const label = grouping === "hour" ? (index % 3 === 0 ? String(index).padStart(2, "0") : "") : row.label;
        return (
          <button
            key={row.key}
            type="button"
            title={`${row.label}: ${tooltip(row)}`}
            className={cx("flex min-w-0 flex-1 flex-col items-center rounded hover:bg-contrast/5", row.hands < FEW_HANDS && "opacity-50")}
            onClick={() => open(row)}
          >
            <span className="relative w-full flex-1">
              <span className="absolute inset-x-0 top-1/2 h-px bg-chart-baseline" />
              <span
                className={cx("absolute inset-x-[15%] rounded-sm", value >= 0 ? "bg-positive" : "bg-negative")}
                style={value >= 0 ? { bottom: "50%", height: `${share}%` } : { top: "50%", height: `${share}%` }}
              />
            </span>
            <span className="h-4 text-[10px] text-text-muted">{label}</span>
          </button>
        );
      })}
    </div>
  );
}

const reports = () => ({ id: "reports" as const, label: t("Reports") });

export function ResultsBy({ ctx }: { ctx: WidgetContext }) {
  const [picked, setPicked] = useState<"stakes" | "tableSize">("stakes");
  const tournaments = isTournaments(ctx);
  const grouping: BarGrouping = tournaments ? "tableSize" : picked;
  const answer = useReport(ctx, grouping);
  const controls = tournaments ? undefined : (
    <SegmentedControl
      label={t("Cut by")}
      size="sm"
      className="no-drag"
      value={picked}
      options={[
        { value: "stakes", label: t("Stakes") },
        { value: "tableSize", label: t("Table size") },
      ]}
      onChange={setPicked}
    />
  );
  return (
    <WidgetCard ctx={ctx} title={tournaments ? t("Results by table size") : undefined} controls={controls} page={reports()}>
      {answer === null ? <Reading /> : <RowBars ctx={ctx} grouping={grouping} answer={answer} />}
    </WidgetCard>
  );
}

export function WhenYouWin({ ctx }: { ctx: WidgetContext }) {
  const [grouping, setGrouping] = useState<"weekday" | "hour">("weekday");
  const answer = useReport(ctx, grouping);
  return (
    <WidgetCard
      ctx={ctx}
      page={reports()}
      controls={
        <SegmentedControl
          label={t("By")}
          size="sm"
          className="no-drag"
          value={grouping}
          options={[
            { value: "weekday", label: t("Day") },
            { value: "hour", label: t("Hour") },
          ]}
          onChange={setGrouping}
        />
      }
    >
      {answer === null ? <Reading /> : <ColumnBars ctx={ctx} grouping={grouping} answer={answer} />}
    </WidgetCard>
  );
}

export function SessionLength({ ctx }: { ctx: WidgetContext }) {
  const answer = useReport(ctx, "sessionLength");
  return (
    <WidgetCard ctx={ctx} page={reports()}>
      {answer === null ? <Reading /> : <RowBars ctx={ctx} grouping="sessionLength" answer={answer} />}
    </WidgetCard>
  );
}

export function Positions({ ctx }: { ctx: WidgetContext }) {
  const answer = useReport(ctx, "position");
  return (
    <WidgetCard ctx={ctx} page={reports()}>
      {answer === null ? <Reading /> : <RowBars ctx={ctx} grouping="position" answer={answer} />}
    </WidgetCard>
  );
}
