// The page "hero-statistics": the user's own statistics over their hands,
// overall and by position, against the usual ranges, as a browser of one
// statistic at a time, as dials, or as one dense table; eight lessons first.
// Its choices are the settings value "statistics".
import { useEffect, useMemo, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatFixed, formatNumber, formatPercent } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { useQuery } from "../../frame/queries/useQuery";
import type { Currency } from "../../frame/format";
import { SITE_IDS, type SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { useClock } from "../../frame/time/clock";
import { dateFormatter } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { DateRangePicker } from "../../ui/DateRangePicker";
import { DelayedReveal } from "../../ui/DelayedReveal";
import { Icon } from "../../ui/Icon";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { useElementSize } from "../../ui/useElementSize";
import { handFilter, readPeriod } from "../../hands/handFilter";
import { periodPresets } from "../../hands/handFilterBar";
import { tableSizeText } from "../../hands/handFormats";
import { MONEY_NAMES, userThresholds } from "../reports/ReportsPage";
import { BeginnerView } from "./BeginnerView";
import { GaugesView } from "./GaugesView";
import type { HeroStatistics } from "./heroStatistics";
import { StatColorsButton } from "./StatColorsButton";
import { StatisticsLessons } from "./StatisticsLessons";
import { moneyInForce, periodInForce, readStatisticsValue, type StatisticsMode, type StatisticsValue } from "./statisticsValue";
import { StatisticsTable } from "./TableView";

const NARROW_PX = 760;
const CURRENCIES: readonly Currency[] = ["eur", "usd", "gbp", "cad"];

function moneyName(kind: string): string {
  return kind in MONEY_NAMES ? t(MONEY_NAMES[kind as keyof typeof MONEY_NAMES]) : kind;
}

/** The page "hero-statistics". */
export function StatisticsPage() {
  const frame = useFrame();
  const rules = usePokerClientRules();
  const clock = useClock();
  const advice = !rules.anyClientOpen;
  const { box, width } = useElementSize<HTMLDivElement>();
  const stored = useMemo(() => readStatisticsValue(frame.pageValues.statistics), [frame.pageValues.statistics]);
  const [value, setValue] = useState<StatisticsValue>(stored);
  const save = (next: StatisticsValue) => {
    setValue(next);
    frame.setPageValue("statistics", next, "Could not save the Statistics settings");
  };
  const shownCurrency = (() => {
    const currency = (frame.pageValues.money as { currency?: unknown } | null)?.currency;
    return CURRENCIES.find((known) => known === currency) ?? null;
  })();
  const [knownKinds, setKnownKinds] = useState<string[] | null>(null);
  const money = moneyInForce(value, shownCurrency, knownKinds);
  const period = periodInForce(value);
  const args = {
    game: value.game,
    seats: typeof value.seats === "number" ? value.seats : null,
    most: value.seats === "most",
    period,
    preferred: shownCurrency,
    money,
    site: value.site,
    clock,
  };
  const latest = useQuery("heroStatistics", args);
  useEffect(() => {
    if (latest === null) return;
    const kinds = latest.moneyKinds.map((kind) => kind.money);
    setKnownKinds((before) => (before !== null && before.join() === kinds.join() ? before : kinds));
  }, [latest]);
  const answer = latest !== null && (latest.money ?? null) === money ? latest : null;
  const seats = typeof value.seats === "number" ? value.seats : (answer?.seats ?? null);
  const thresholds = userThresholds(frame.pageValues.hud);
  const showHands = (position: string) =>
    frame.shared.openHands(
      handFilter({ game: value.game, period, position, seats: seats === null ? "any" : String(seats), money, site: value.site }),
    );

  const bySeats = answer?.handsBySeats ?? [];
  const allHands = bySeats.reduce((sum, entry) => sum + entry.hands, 0);
  const seatsOptions = [
    { value: "all", label: t("All tables · {{n}} hands", { n: formatNumber(allHands), count: allHands }) },
    ...Array.from({ length: 9 }, (_, index) => {
      const size = index + 2;
      const hands = bySeats.find((entry) => entry.seats === size)?.hands ?? 0;
      return {
        value: String(size),
        label: hands === 0 ? t("{{size}} · no hands", { size: tableSizeText(size) }) : t("{{size}} · {{n}} hands", { size: tableSizeText(size), n: formatNumber(hands), count: hands }),
      };
    }),
  ];
  const sites = SITE_IDS.filter((site) => frame.shared.sitesInUse.includes(site) || site === value.site);
  const kinds = answer?.moneyKinds ?? [];

  return (
    <div ref={box} className="flex flex-col gap-4" data-testid="statistics-page">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold">{t("Statistics")}</h1>
        {value.lessonsDone && (
          <div className="flex flex-wrap items-center gap-2">
            {value.mode === "intermediate" && <StatColorsButton colors={value.colors} onChange={(colors) => save({ ...value, colors })} />}
            <Button variant="secondary" size="sm" title={t("Lessons")} onClick={() => save({ ...value, lessonsDone: false })}>
              <Icon name="graduation-cap" />
              {t("Lessons")}
            </Button>
            <SegmentedControl
              label={t("How the page shows your stats")}
              size="sm"
              value={value.mode}
              options={[
                { value: "beginner", label: t("Beginner") },
                { value: "intermediate", label: t("Gauges") },
                { value: "expert", label: t("Table") },
              ]}
              onChange={(mode) => save({ ...value, mode: mode as StatisticsMode })}
            />
          </div>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Select
          label={t("Table size")}
          size="sm"
          value={seats === null ? "all" : String(seats)}
          options={seatsOptions}
          onChange={(chosen) => save({ ...value, seats: chosen === "all" ? "all" : Number(chosen) })}
        />
        <Select
          label={t("Poker site")}
          size="sm"
          value={value.site ?? "all"}
          options={[{ value: "all", label: t("All poker sites") }, ...sites.map((site) => ({ value: site, label: SITE_NAMES[site] }))]}
          onChange={(site) => save({ ...value, site: site === "all" ? null : (site as SiteId) })}
        />
        <SegmentedControl
          label={t("Game")}
          size="sm"
          value={value.game}
          options={[
            { value: "cash", label: t("Cash") },
            { value: "tournament", label: t("Tournaments") },
          ]}
          onChange={(game) => save({ ...value, game: game as "cash" | "tournament" })}
        />
        {money !== null && kinds.length > 1 && (
          <Select
            label={t("Money")}
            size="sm"
            value={money}
            options={kinds.map((kind) => ({ value: kind.money, label: t("{{money}} · {{n}} hands", { money: moneyName(kind.money), n: formatNumber(kind.hands), count: kind.hands }) }))}
            onChange={(kind) => save({ ...value, money: kind as StatisticsValue["money"] })}
          />
        )}
      </div>
      <p className="text-sm text-text-muted">
        {value.site !== null
          ? t("Your own play, over your hands on {{site}}.", { site: SITE_NAMES[value.site] })
          : value.lessonsDone && value.mode === "expert"
            ? t("Every stat over your hands, overall and by position.")
            : t("Your own play, over every hand of yours on this computer.")}
      </p>
      <StatisticsBody
        answer={answer}
        value={value}
        save={save}
        advice={advice}
        seats={seats}
        thresholds={thresholds}
        narrow={width > 0 && width < NARROW_PX}
        today={clock.today}
        onShowHands={frame.isBuilt("hands") ? showHands : undefined}
      />
    </div>
  );
}

interface BodyProps {
  answer: HeroStatistics | null;
  value: StatisticsValue;
  save: (value: StatisticsValue) => void;
  advice: boolean;
  seats: number | null;
  thresholds: ReturnType<typeof userThresholds>;
  narrow: boolean;
  today: string;
  onShowHands?: (position: string) => void;
}

function StatisticsBody({ answer, value, save, advice, seats, thresholds, narrow, today, onShowHands }: BodyProps) {
  if (answer === null) {
    return (
      <DelayedReveal>
        <p className="rounded-xl border border-dashed border-border p-8 text-center text-sm text-text-muted">{t("Counting your hands…")}</p>
      </DelayedReveal>
    );
  }
  if (answer.summary.hands === 0) {
    const otherSizes = typeof value.seats === "number" && answer.handsBySeats.some((entry) => entry.hands > 0);
    let message: string;
    let button: string;
    let action: () => void;
    if (otherSizes) {
      message = t("No hands of yours at {{size}} tables.", { size: tableSizeText(value.seats as number) });
      button = t("Show all tables");
      action = () => save({ ...value, seats: "all" });
    } else if (value.site !== null) {
      message = t("No hands of yours on {{site}} here.", { site: SITE_NAMES[value.site] });
      button = t("Show all poker sites");
      action = () => save({ ...value, site: null });
    } else if (value.game === "cash") {
      message = t("No cash game hands of yours yet.");
      button = t("Show tournaments");
      action = () => save({ ...value, game: "tournament" });
    } else {
      message = t("No tournament hands of yours yet.");
      button = t("Show cash games");
      action = () => save({ ...value, game: "cash" });
    }
    return (
      <div className="flex flex-col items-center gap-3 rounded-xl border border-border p-10 text-sm text-text-muted" data-testid="statistics-empty">
        <p>{message}</p>
        <Button variant="secondary" size="sm" onClick={action}>
          {button}
        </Button>
      </div>
    );
  }
  if (!value.lessonsDone) {
    return <StatisticsLessons answer={answer} value={value} onChange={save} advice={advice} seats={seats} thresholds={thresholds} />;
  }
  if (value.mode === "beginner") return <BeginnerView answer={answer} advice={advice} seats={seats} thresholds={thresholds} />;
  const noHands = answer.overall.hands === 0;
  const periodPicker = (
    <DateRangePicker label={t("Period")} size="sm" value={value.period} presets={periodPresets()} today={today} onChange={(period) => save({ ...value, period: readPeriod(period) })} />
  );
  const empty = (
    <div className="flex flex-col items-center gap-3 rounded-xl border border-border p-10 text-sm text-text-muted">
      <p>{t("No hands of yours in this period. Pick other days, or all time.")}</p>
      {value.period !== "all" && (
        <Button variant="secondary" size="sm" onClick={() => save({ ...value, period: "all" })}>
          {t("Show all time")}
        </Button>
      )}
    </div>
  );
  if (value.mode === "intermediate") {
    return (
      <div className="flex flex-col gap-4">
        <div className="flex flex-wrap items-center gap-4 text-sm">
          {periodPicker}
          <span>
            <span className="text-text-muted">{t("Hands")}</span> <strong className="tabular-nums">{formatNumber(answer.overall.hands)}</strong>
          </span>
        </div>
        {noHands ? empty : <GaugesView answer={answer} seats={seats} thresholds={thresholds} onShowHands={onShowHands} />}
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center gap-4 text-sm">
        {periodPicker}
        <Figure label={t("Days played")} value={daysText(answer.firstDay, answer.lastDay)} />
        <Figure label={t("Hands")} value={formatNumber(answer.overall.hands)} />
        <Figure label={t("Table")} value={seats === null ? t("All tables") : tableSizeText(seats)} />
        <Figure label="bb/100" value={answer.inPeriod.bbPer100 === null ? "–" : formatFixed(answer.inPeriod.bbPer100, 2)} />
        <Figure label={t("Flops seen")} value={answer.inPeriod.flopsSeen === null ? "–" : formatPercent(answer.inPeriod.flopsSeen, 1)} />
        {!noHands && advice && (
          <span className="flex items-center gap-3 text-xs text-text-muted">
            <span className="flex items-center gap-1">
              <span className="size-2.5 rounded-sm bg-tone-cold" />
              {t("below usual")}
            </span>
            <span className="flex items-center gap-1">
              <span className="size-2.5 rounded-sm bg-tone-hot" />
              {t("above usual")}
            </span>
          </span>
        )}
      </div>
      {noHands ? empty : <StatisticsTable answer={answer} advice={advice} seats={seats} thresholds={thresholds} narrow={narrow} onShowHands={onShowHands} />}
    </div>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <span>
      <span className="text-text-muted">{label}</span> <strong className="tabular-nums">{value}</strong>
    </span>
  );
}

function daysText(first: string | null, last: string | null): string {
  if (first === null || last === null) return "–";
  const moment = (day: string) => Date.UTC(Number(day.slice(0, 4)), Number(day.slice(5, 7)) - 1, Number(day.slice(8, 10)), 12);
  const format = dateFormatter({ day: "numeric", month: "short", year: "numeric" }, "UTC");
  return format.formatRange(moment(first), moment(last));
}
