// The Statistics page's eight lessons: a guided reading of the user's own
// numbers, one idea at a time, shown until the user finishes or skips them.
import { useState } from "react";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { counterOf, statFormula, statName, statScaleLabels, STATS, type StatId, type UserThresholds } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { tableSizeText } from "../../hands/handFormats";
import { heroCounter, POSITION_KEYS, seatStat, usualRange, type HeroStatistics } from "./heroStatistics";
import { finishLesson, LESSONS, sampleBarWidth, skipLessons, type Lesson } from "./lessons";
import { POSITION_NAMES, POSITION_SHORT } from "./positionTexts";
import { RangeBar } from "./RangeBar";
import { LESSON_COUNT, type StatisticsValue } from "./statisticsValue";
import { HIDDEN_RANGES } from "./TableView";
import { ZoomedBar } from "./ZoomedBar";
import { CONFIDENCE_LONG, CONFIDENCE_SHORT, confidenceOf, counterValue, FALLS_TEXT, isSteady, plainSentence, valueText, whereItFalls } from "./statReading";

export interface StatisticsLessonsProps {
  answer: HeroStatistics;
  value: StatisticsValue;
  onChange: (value: StatisticsValue) => void;
  advice: boolean;
  seats: number | null;
  thresholds: UserThresholds | null;
}

/** The lessons. */
export function StatisticsLessons({ answer, value, onChange, advice, seats, thresholds }: StatisticsLessonsProps) {
  const [current, setCurrent] = useState(0);
  const lesson = LESSONS[current];
  const finished = value.lessonsFinished;
  const gotIt = () => {
    const step = finishLesson(value, current);
    onChange(step.value);
    setCurrent(step.next);
  };
  const about = lesson.illustration.kind === "stat" ? lesson.illustration.stat : null;
  return (
    <div className="grid gap-4 lg:grid-cols-[16rem_minmax(0,1fr)]" data-testid="statistics-lessons">
      <nav aria-label={t("Lessons")} className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4">
        <p className="text-sm font-semibold">{t("Read your stats in {{count}} steps", { count: LESSON_COUNT })}</p>
        <div className="flex items-center gap-2">
          <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-contrast/10">
            <div className="h-full bg-accent" style={{ width: `${(finished.length / LESSON_COUNT) * 100}%` }} />
          </div>
          <span className="text-xs text-text-muted tabular-nums">{`${finished.length}/${LESSON_COUNT}`}</span>
        </div>
        <ol className="flex flex-col gap-1">
          {LESSONS.map((one, index) => (
            <li key={one.title}>
              <button
                type="button"
                aria-current={index === current ? "step" : undefined}
                onClick={() => setCurrent(index)}
                className={cx("flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left text-sm", index === current ? "bg-accent/15 font-semibold" : "hover:bg-contrast/5")}
              >
                <span className="flex size-5 shrink-0 items-center justify-center rounded-full border border-border text-xs">
                  {finished.includes(index) ? <Icon name="check" size={12} className="text-positive" /> : index + 1}
                </span>
                {t(one.title)}
              </button>
            </li>
          ))}
        </ol>
        <Button variant="ghost" size="sm" onClick={() => onChange(skipLessons(value))}>
          {t("I’m an expert, skip the tutorial")}
        </Button>
      </nav>
      <section className="flex flex-col gap-4 rounded-xl border border-border bg-surface p-5">
        <div className="grid gap-5 xl:grid-cols-[minmax(0,1fr)_minmax(0,22rem)]">
          <div className="flex flex-col gap-3">
            <p className="text-xs text-text-muted">{t("Lesson {{n}} of {{total}}", { n: current + 1, total: LESSON_COUNT })}</p>
            <h2 className="text-xl font-semibold">{t(lesson.title)}</h2>
            <p className="text-sm">{t(lesson.intro)}</p>
            {about !== null && (
              <div className="rounded-lg border border-border bg-surface-raised p-3 text-sm">
                <p className="font-semibold">{t("How it’s counted")}</p>
                <p className="text-text-muted">{statFormula(STATS[about])}</p>
              </div>
            )}
            <ul className="flex flex-col gap-2 text-sm">
              {lesson.points.map(([title, text]) => (
                <li key={title}>
                  <strong>{t(title)}</strong> <span className="text-text-muted">{t(text)}</span>
                </li>
              ))}
            </ul>
          </div>
          <LessonIllustration lesson={lesson} answer={answer} advice={advice} seats={seats} thresholds={thresholds} />
        </div>
        <div className="flex justify-between gap-2">
          <Button variant="secondary" size="sm" disabled={current === 0} onClick={() => setCurrent(current - 1)}>
            {t("Back")}
          </Button>
          <Button size="sm" onClick={gotIt}>
            {current === LESSON_COUNT - 1 ? t("Got it, show me my stats") : t("Got it, next")}
          </Button>
        </div>
      </section>
    </div>
  );
}

interface IllustrationProps {
  lesson: Lesson;
  answer: HeroStatistics;
  advice: boolean;
  seats: number | null;
  thresholds: UserThresholds | null;
}

function LessonIllustration({ lesson, answer, advice, seats, thresholds }: IllustrationProps) {
  const illustration = lesson.illustration;
  if (illustration.kind === "sample") return <SampleIllustration answer={answer} />;
  if (illustration.kind === "positions") return <PositionsIllustration answer={answer} advice={advice} seats={seats} thresholds={thresholds} />;
  return <StatIllustration id={illustration.stat} companions={illustration.companions} answer={answer} advice={advice} seats={seats} thresholds={thresholds} />;
}

function SampleIllustration({ answer }: { answer: HeroStatistics }) {
  const hands = answer.overall.hands;
  return (
    <div className="flex flex-col gap-3 rounded-lg bg-surface-raised p-4 text-sm" data-testid="lesson-sample">
      <p className="text-xs text-text-muted">{t("Your sample")}</p>
      <p>
        <span className="text-3xl font-semibold tabular-nums">{formatNumber(hands)}</span>{" "}
        <span className="text-text-muted">{t("hands counted", { count: hands })}</span>
      </p>
      <p className="text-text-muted">{t("The same hands give each stat a different number of chances:")}</p>
      {(["vpip", "cbet", "threeBet"] as const).map((id) => {
        const stat = STATS[id];
        const counter = counterOf(answer.overall, id);
        return (
          <div key={id}>
            <p>
              <span className="font-semibold">{stat.label}</span>{" "}
              {t("{{n}} chances", { n: formatNumber(counter.total), count: counter.total })}
              {" · "}
              <span className="text-text-muted">{t(CONFIDENCE_SHORT[confidenceOf(counter, stat.format)])}</span>
            </p>
            <div className="mt-1 h-1.5 rounded-full bg-contrast/10">
              <div className="h-full rounded-full bg-accent" style={{ width: `${sampleBarWidth(counter.total, hands)}%` }} />
            </div>
          </div>
        );
      })}
    </div>
  );
}

interface StatIllustrationProps extends Omit<IllustrationProps, "lesson"> {
  id: StatId;
  companions: readonly StatId[];
}

function StatIllustration({ id, companions, answer, advice, seats, thresholds }: StatIllustrationProps) {
  const stat = STATS[id];
  const counter = heroCounter(answer, id);
  const value = counterValue(counter, stat.format);
  const range = usualRange(id, thresholds, seats);
  const confidence = confidenceOf(counter, stat.format);
  const [lowWord, highWord] = statScaleLabels(stat);
  const sentence = plainSentence(id, value, stat.format);
  return (
    <div className="flex flex-col gap-3 rounded-lg bg-surface-raised p-4 text-sm" data-testid="lesson-stat">
      <p className="text-xs text-text-muted">{t("Your {{stat}}", { stat: stat.label })}</p>
      <p className={cx("text-3xl font-semibold tabular-nums", !isSteady(confidence) && "opacity-60")}>{valueText(value, stat.format, stat.format === "percent")}</p>
      {advice && <p className="text-xs">{t(FALLS_TEXT[whereItFalls(value, stat.format, range)])}</p>}
      <ZoomedBar value={value} format={stat.format} range={range} advice={advice} steady={isSteady(confidence)} />
      <div className="flex justify-between text-xs text-text-muted">
        <span>← {lowWord}</span>
        <span>{highWord} →</span>
      </div>
      <p className="text-xs text-text-muted">
        {advice ? t("Green: the usual range at {{size}} tables. The bar shows the part of the scale around it.", { size: tableSizeText(seats ?? 6) }) : t(HIDDEN_RANGES)}
      </p>
      {sentence !== null && <p>{sentence}</p>}
      <p className="text-xs text-text-muted">
        {stat.format === "percent"
          ? t("{{n}} of {{total}} chances.", { n: formatNumber(counter.count), total: formatNumber(counter.total), count: counter.total })
          : t("Hands with a bet or raise: {{bets}}. With a call: {{calls}}.", { bets: formatNumber(counter.count), calls: formatNumber(counter.total) })}{" "}
        {t(CONFIDENCE_LONG[confidence])}
      </p>
      {companions.length > 0 && (
        <div className="grid grid-cols-2 gap-2">
          {companions.map((other) => {
            const otherStat = STATS[other];
            const otherCounter = heroCounter(answer, other);
            const otherValue = counterValue(otherCounter, otherStat.format);
            return (
              <div key={other} className="rounded-md border border-border p-2">
                <p className="flex justify-between">
                  <span className="font-semibold">{otherStat.label}</span>
                  <span className="tabular-nums">{valueText(otherValue, otherStat.format, otherStat.format === "percent")}</span>
                </p>
                <RangeBar
                  value={otherValue}
                  max={otherStat.format === "percent" ? 100 : 6}
                  range={usualRange(other, thresholds, seats)}
                  higherIsHot={otherStat.higherIs === "hot"}
                  steady={advice && isSteady(confidenceOf(otherCounter, otherStat.format))}
                  className="my-1 w-full"
                />
                <p className="text-xs text-text-muted">{statName(otherStat)}</p>
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}

function PositionsIllustration({ answer, advice, seats, thresholds }: Omit<IllustrationProps, "lesson">) {
  const size = seats ?? 6;
  return (
    <div className="flex flex-col gap-2 rounded-lg bg-surface-raised p-4 text-sm" data-testid="lesson-positions">
      <p className="text-xs text-text-muted">{t("Your VPIP, seat by seat")}</p>
      {POSITION_KEYS.map((position) => {
        const id = seatStat("vpip", position);
        const counter = heroCounter(answer, id);
        const value = counterValue(counter, "percent");
        return (
          <div key={position} className="flex items-center gap-3">
            <span className="w-10 font-semibold" title={t(POSITION_NAMES[position])}>
              {POSITION_SHORT[position]}
            </span>
            <RangeBar
              value={value}
              max={100}
              range={usualRange(id, thresholds, seats)}
              higherIsHot
              steady={advice && isSteady(confidenceOf(counter, "percent"))}
              className="flex-1"
            />
            <span className="w-10 text-right tabular-nums">{valueText(value, "percent", true)}</span>
          </div>
        );
      })}
      <p className="text-xs text-text-muted">
        {!advice
          ? t(HIDDEN_RANGES)
          : size === 6
            ? t("Green: the usual range for each seat (6-max). Early position at the top, the blinds at the bottom.")
            : t("Green: the usual range for each seat at {{size}} tables. Early position at the top, the blinds at the bottom.", { size: tableSizeText(size) })}
      </p>
    </div>
  );
}
