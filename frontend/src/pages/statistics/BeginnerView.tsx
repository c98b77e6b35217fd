// The Statistics page's Beginner view: a searchable list of statistics and one
// statistic explained at a time, on the user's own number.
import { useState } from "react";
import { formatNumber, formatUpTo } from "../../frame/format";
import { RichText } from "../../frame/i18n/RichText";
import { t } from "../../frame/i18n/strings";
import {
  categoryTitle,
  statDescription,
  statFormula,
  statName,
  statScaleLabels,
  STATS,
  type StatCategory,
  type StatId,
  type UserThresholds,
} from "../../hud/catalogue";
import { cx } from "../../ui/classes";
import { TextInput } from "../../ui/TextInput";
import { heroCounter, usualRange, type HeroStatistics } from "./heroStatistics";
import { BEGINNER_GROUPS, countingNote, matchesSearch, RELATED } from "./beginnerLists";
import { HIDDEN_RANGES } from "./TableView";
import { ZoomedBar } from "./ZoomedBar";
import {
  CONFIDENCE_LONG,
  CONFIDENCE_SHORT,
  confidenceOf,
  counterValue,
  exampleCounter,
  exampleValues,
  FALLS_TEXT,
  plainSentence,
  valueText,
  whereItFalls,
  type Falls,
} from "./statReading";
import { tableSizeText } from "../../hands/handFormats";

const DOT: Record<Falls, string> = {
  below: "bg-tone-cold",
  inside: "bg-positive",
  above: "bg-tone-hot",
  none: "bg-text-muted/40",
};

export interface BeginnerViewProps {
  answer: HeroStatistics;
  advice: boolean;
  seats: number | null;
  thresholds: UserThresholds | null;
}

/** The Beginner view. */
export function BeginnerView({ answer, advice, seats, thresholds }: BeginnerViewProps) {
  const [hint, setHint] = useState(true);
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<StatId>("vpip");
  const read = (id: StatId) => {
    const stat = STATS[id];
    const counter = heroCounter(answer, id);
    const value = counterValue(counter, stat.format);
    return { stat, counter, value, falls: whereItFalls(value, stat.format, usualRange(id, thresholds, seats)) };
  };
  const groups = BEGINNER_GROUPS.map(([category, ids]) => [category, ids.filter((id) => matchesSearch(STATS[id], search))] as const).filter(
    ([, ids]) => ids.length > 0,
  );
  const bold = { b: (inner: React.ReactNode) => <strong>{inner}</strong> };
  return (
    <div className="flex flex-col gap-4">
      {hint && (
        <div className="flex items-start justify-between gap-3 rounded-xl border border-border bg-surface p-3 text-sm" data-testid="beginner-hint">
          <ol className="flex flex-wrap gap-x-6 gap-y-1">
            <li>
              1. <RichText text="<b>Pick a stat</b> from the list on the left" tags={bold} />
            </li>
            <li>
              2. <RichText text="<b>Read your number</b> and how many chances it is built on" tags={bold} />
            </li>
            {advice && (
              <li>
                3. <RichText text="<b>Compare with the usual range</b>, the green part of the bar" tags={bold} />
              </li>
            )}
          </ol>
          <button type="button" className="text-xs text-text-muted hover:text-text" onClick={() => setHint(false)}>
            {t("Hide the hint")}
          </button>
        </div>
      )}
      <div className="grid gap-4 lg:grid-cols-[18rem_minmax(0,1fr)]">
        <div className="flex flex-col gap-2">
          <TextInput
            aria-label={t("Search the stats")}
            placeholder={t("Search: raise, showdown, VPIP…")}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <div className="max-h-[36rem] overflow-y-auto rounded-xl border border-border bg-surface" data-testid="stat-list">
            {groups.length === 0 ? (
              <p className="p-3 text-sm text-text-muted">{t("No stat matches “{{search}}”.", { search })}</p>
            ) : (
              groups.map(([category, ids]) => (
                <div key={category}>
                  <h3 className="px-3 pt-3 pb-1 text-xs font-semibold uppercase tracking-wide text-text-muted">{categoryTitle(category as StatCategory)}</h3>
                  {ids.map((id) => {
                    const { stat, value, falls } = read(id);
                    return (
                      <button
                        key={id}
                        type="button"
                        aria-pressed={selected === id}
                        onClick={() => setSelected(id)}
                        className={cx("flex w-full items-center gap-2 px-3 py-1.5 text-left text-sm", selected === id ? "bg-accent/15" : "hover:bg-contrast/5")}
                      >
                        <span className="w-14 shrink-0 font-semibold">{stat.label}</span>
                        <span className="min-w-0 flex-1 truncate text-text-muted">{statName(stat)}</span>
                        <span className="tabular-nums">{valueText(value, stat.format)}</span>
                        {advice && <span className={cx("size-2 shrink-0 rounded-full", DOT[falls])} title={t(FALLS_TEXT[falls])} />}
                      </button>
                    );
                  })}
                </div>
              ))
            )}
          </div>
        </div>
        <StatDetail id={selected} answer={answer} advice={advice} seats={seats} thresholds={thresholds} onSelect={setSelected} />
      </div>
    </div>
  );
}

interface DetailProps extends BeginnerViewProps {
  id: StatId;
  onSelect: (id: StatId) => void;
}

function StatDetail({ id, answer, advice, seats, thresholds, onSelect }: DetailProps) {
  const stat = STATS[id];
  const counter = heroCounter(answer, id);
  const value = counterValue(counter, stat.format);
  const confidence = confidenceOf(counter, stat.format);
  const range = usualRange(id, thresholds, seats);
  const falls = whereItFalls(value, stat.format, range);
  const [lowWord, highWord] = statScaleLabels(stat);
  const digits = stat.format === "ratio" ? 1 : 0;
  const rangeText = `${formatUpTo(range[0], digits)}–${formatUpTo(range[1], digits)}${stat.format === "percent" ? "%" : ""}`;
  const examples = exampleValues(range, stat.format);
  const sentence = plainSentence(id, value, stat.format);
  const hasChances = stat.format === "ratio" ? counter.count + counter.total > 0 : counter.total > 0;
  const note = countingNote(id);
  return (
    <section className="flex flex-col gap-4 rounded-xl border border-border bg-surface p-5" data-testid="stat-detail">
      <div>
        <p className="text-xs font-semibold uppercase tracking-wide text-text-muted">
          {categoryTitle(stat.category)} · {stat.label}
        </p>
        <h2 className="text-xl font-semibold">{statName(stat)}</h2>
        <p className="text-sm text-text-muted">{statDescription(stat)}</p>
      </div>
      <div className="flex flex-wrap items-end gap-4">
        <div>
          <p className="text-xs text-text-muted">{t("Your number")}</p>
          <p className={cx("text-4xl font-semibold tabular-nums", confidence === "low" && "opacity-50")}>{valueText(value, stat.format, stat.format === "percent")}</p>
          <p className="text-xs text-text-muted">
            {stat.format === "percent"
              ? t("{{n}} of {{total}} chances", { n: formatNumber(counter.count), total: formatNumber(counter.total), count: counter.total })
              : t("{{bets}} hands with a bet or raise : {{calls}} with a call", { bets: formatNumber(counter.count), calls: formatNumber(counter.total) })}
          </p>
        </div>
        <div className="flex flex-wrap gap-2 text-xs">
          {advice && <span className="rounded-full border border-border px-2 py-1">{t(FALLS_TEXT[falls])}</span>}
          {advice && (
            <span className="rounded-full border border-border px-2 py-1">
              {stat.category === "position"
                ? t("Usual for this seat at 6-max: {{range}}", { range: rangeText })
                : t("Usual at {{size}} tables: {{range}}", { size: tableSizeText(seats ?? 6), range: rangeText })}
            </span>
          )}
          <span className="rounded-full border border-border px-2 py-1">{t(CONFIDENCE_SHORT[confidence])}</span>
        </div>
      </div>
      <div>
        <ZoomedBar value={value} format={stat.format} range={range} advice={advice} steady={confidence === "medium" || confidence === "high"} />
        <div className="mt-1 flex justify-between text-xs text-text-muted">
          <span>← {lowWord}</span>
          <span>{highWord} →</span>
        </div>
        {!advice && <p className="mt-2 text-xs text-text-muted">{t(HIDDEN_RANGES)}</p>}
      </div>
      <div>
        <h3 className="font-semibold">{t("What it measures")}</h3>
        <p className="text-sm text-text-muted">{statDescription(stat)}</p>
        {sentence !== null && <p className="mt-1 text-sm">{sentence}</p>}
      </div>
      <div>
        <h3 className="font-semibold">{t("How it’s counted")}</h3>
        <p className="text-sm text-text-muted">{statFormula(stat)}</p>
        {note !== null && <p className="mt-1 text-sm text-text-muted">{note}</p>}
        {hasChances && (
          <p className="mt-1 text-sm tabular-nums">
            {`${formatNumber(counter.count)} ${stat.format === "percent" ? "÷" : ":"} ${formatNumber(counter.total)} = ${valueText(value, stat.format, stat.format === "percent")}`}
          </p>
        )}
        <p className="mt-1 text-sm text-text-muted">
          {stat.format === "percent" ? t("A chance is a hand where you could have done it.") : t("A ratio, not a percentage.")} {t(CONFIDENCE_LONG[confidence])}
        </p>
      </div>
      {advice && (
        <div>
          <h3 className="font-semibold">{t("Read it like this")}</h3>
          <ul className="mt-1 flex flex-col gap-2 text-sm">
            {(["below", "inside", "above"] as const).map((place) => {
              const example = examples[place];
              const exampleSentence = plainSentence(id, counterValue(exampleCounter(example, stat.format), stat.format), stat.format);
              return (
                <li key={place} className={cx("rounded-lg border p-2", falls === place ? "border-accent" : "border-border")}>
                  <span className="font-semibold tabular-nums">{valueText(example, stat.format, stat.format === "percent")}</span>
                  {exampleSentence !== null && <span className="text-text-muted">{` ${exampleSentence}`}</span>}
                  <span className="block text-xs text-text-muted">
                    {place === "below"
                      ? t("Under the usual range: the “{{word}}” end of the scale.", { word: lowWord })
                      : place === "above"
                        ? t("Over the usual range: the “{{word}}” end of the scale.", { word: highWord })
                        : t("Inside the usual range: where most regular players’ numbers fall at this table size.")}
                  </span>
                  {falls === place && <span className="text-xs font-semibold text-accent">{t("You are here")}</span>}
                </li>
              );
            })}
          </ul>
        </div>
      )}
      {RELATED[id] !== undefined && (
        <div>
          <h3 className="font-semibold">{t("Read it together with")}</h3>
          <div className="mt-1 flex flex-wrap gap-2">
            {RELATED[id]!.map((other) => {
              const otherStat = STATS[other];
              const otherValue = counterValue(heroCounter(answer, other), otherStat.format);
              return (
                <button key={other} type="button" onClick={() => onSelect(other)} className="rounded-full border border-border px-3 py-1 text-sm hover:bg-contrast/5">
                  {`${otherStat.label} · ${valueText(otherValue, otherStat.format, otherStat.format === "percent")}`}
                </button>
              );
            })}
          </div>
        </div>
      )}
    </section>
  );
}
