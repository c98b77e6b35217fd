// The Statistics page's Gauges view: a dial for each key statistic, and every
// statistic by position in one panel.
import { useState } from "react";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import {
  categoryTitle,
  KEY_STATS,
  statName,
  STATS,
  type StatId,
  type UserThresholds,
} from "../../hud/catalogue";
import { StatCard, StatExplanation } from "../../hud/StatExplanation";
import { cx } from "../../ui/classes";
import { Panel } from "../../ui/Panel";
import { StatisticDial } from "./StatisticDial";
import { heroCounter, POSITION_KEYS, positionCounter, positionRange, usualRange, type HeroStatistics } from "./heroStatistics";
import { PositionHeaders } from "./PositionHeaders";
import { RangeBar } from "./RangeBar";
import { confidenceOf, counterValue, isSteady, valueText, type Format } from "./statReading";

const GROUPS: [string, readonly StatId[]][] = [
  ["preflop", ["vpip", "pfr", "limp", "threeBet", "foldToThreeBet", "squeeze", "fourBet", "foldToFourBet"]],
  ["steal", ["steal", "foldToSteal"]],
  ["postflop", ["cbet", "foldToCbet", "checkRaise", "af", "wwsf"]],
  ["showdown", ["wtsd", "wsd"]],
];

export interface GaugesViewProps {
  answer: HeroStatistics;
  seats: number | null;
  thresholds: UserThresholds | null;
  onShowHands?: (position: string) => void;
}

/** The sample under a dial or in a table: "n of total", "bets : calls", or none. */
function sampleText(format: Format, count: number, total: number): string | null {
  if (format === "ratio") return count + total === 0 ? null : `${formatNumber(count)} : ${formatNumber(total)}`;
  return total === 0 ? null : t("{{n}} of {{total}}", { n: formatNumber(count), total: formatNumber(total) });
}

/** The tone of a value against [low, high] by the statistic's direction. */
function toneOf(value: number | null, range: readonly [number, number], higherIsHot: boolean): "cold" | "neutral" | "hot" {
  if (value === null) return "neutral";
  const index = value < range[0] ? 0 : value < range[1] ? 1 : 2;
  const tones = higherIsHot ? (["cold", "neutral", "hot"] as const) : (["hot", "neutral", "cold"] as const);
  return tones[index];
}

const TONE_CLASS = { cold: "text-tone-cold", neutral: "", hot: "text-tone-hot" };

/** The Gauges view (below its bar). */
export function GaugesView({ answer, seats, thresholds, onShowHands }: GaugesViewProps) {
  const [explained, setExplained] = useState<StatId | null>(null);
  return (
    <div className="flex flex-col gap-4">
      <div className="grid grid-cols-2 gap-3 md:grid-cols-3 xl:grid-cols-4" data-testid="statistic-dials">
        {KEY_STATS.map((id) => {
          const stat = STATS[id];
          const counter = heroCounter(answer, id);
          const value = counterValue(counter, stat.format);
          const [low, high] = usualRange(id, thresholds, seats);
          const sample = sampleText(stat.format, counter.count, counter.total);
          const text = valueText(value, stat.format, stat.format === "percent");
          const name = statName(stat);
          return (
            <StatisticDial
              key={id}
              value={value}
              max={stat.format === "percent" ? 100 : 6}
              low={low}
              high={high}
              higherIsHot={stat.higherIs === "hot"}
              steady={isSteady(confidenceOf(counter, stat.format))}
              valueText={text}
              label={stat.label}
              name={name}
              sample={sample ?? t("No chances yet")}
              ariaLabel={
                stat.format === "percent" && sample !== null
                  ? t("{{name}}: {{value}}, {{n}} of {{total}}. What it means", { name, value: text, n: formatNumber(counter.count), total: formatNumber(counter.total) })
                  : t("{{name}}: {{value}}. What it means", { name, value: text })
              }
              tip={<StatCard id={id} counter={counter} />}
              onOpen={() => setExplained(id)}
            />
          );
        })}
      </div>
      <Panel title={t("Every stat, by position")}>
        <div className="overflow-x-auto">
          <table className="w-full text-sm tabular-nums" data-testid="positions-table">
            <thead className="text-xs text-text-muted">
              <tr>
                <th className="px-2 py-1 text-left font-medium">{t("Statistic")}</th>
                <th className="px-2 py-1 text-right font-medium">{t("Value")}</th>
                <th className="px-2 py-1 font-medium">{t("Where it falls")}</th>
                <th className="px-2 py-1 text-right font-medium">{t("Sample")}</th>
                <PositionHeaders onShowHands={onShowHands} />
              </tr>
            </thead>
            {GROUPS.map(([group, ids]) => (
              <tbody key={group}>
                <tr>
                  <th colSpan={10} className="px-2 pt-3 pb-1 text-left text-xs font-semibold uppercase tracking-wide text-text-muted">
                    {group === "steal" ? t("Steal") : categoryTitle(group as "preflop")}
                  </th>
                </tr>
                {ids.map((id) => {
                  const stat = STATS[id];
                  const counter = heroCounter(answer, id);
                  const value = counterValue(counter, stat.format);
                  const range = usualRange(id, thresholds, seats);
                  const confidence = confidenceOf(counter, stat.format);
                  const tone = isSteady(confidence) ? toneOf(value, range, stat.higherIs === "hot") : "neutral";
                  return (
                    <tr key={id} className="border-t border-border" data-stat={id}>
                      <td className="px-2 py-1">
                        <button type="button" className="text-left hover:underline" title={t("What this stat means")} onClick={() => setExplained(id)}>
                          {statName(stat)} <span className="text-text-muted">{stat.label}</span>
                        </button>
                      </td>
                      <td className={cx("px-2 py-1 text-right font-semibold", TONE_CLASS[tone], !isSteady(confidence) && "opacity-50")}>
                        {valueText(value, stat.format, stat.format === "percent")}
                      </td>
                      <td className="px-2 py-1">
                        <RangeBar value={value} max={stat.format === "percent" ? 100 : 6} range={range} higherIsHot={stat.higherIs === "hot"} steady={isSteady(confidence)} />
                      </td>
                      <td className="px-2 py-1 text-right text-xs text-text-muted">
                        {stat.format === "ratio"
                          ? t("{{bets}} bets/raises · {{calls}} calls", { bets: formatNumber(counter.count), calls: formatNumber(counter.total) })
                          : t("{{n}} of {{total}}", { n: formatNumber(counter.count), total: formatNumber(counter.total) })}
                      </td>
                      {POSITION_KEYS.map((position) => {
                        const at = positionCounter(answer, id, position);
                        const atValue = counterValue(at, stat.format);
                        const atConfidence = confidenceOf(at, stat.format);
                        const atTone = isSteady(atConfidence) ? toneOf(atValue, positionRange(id, position, thresholds, seats), stat.higherIs === "hot") : "neutral";
                        const sample = sampleText(stat.format, at.count, at.total);
                        return (
                          <td
                            key={position}
                            className={cx("px-2 py-1 text-right", TONE_CLASS[atTone], atValue === null && "opacity-40")}
                            title={sample ?? t("No chances yet")}
                          >
                            <div>{valueText(atValue, stat.format, stat.format === "percent")}</div>
                            <div className="text-[10px] text-text-muted">{formatNumber(at.total)}</div>
                          </td>
                        );
                      })}
                    </tr>
                  );
                })}
              </tbody>
            ))}
          </table>
        </div>
      </Panel>
      <StatExplanation id={explained} seats={seats} thresholds={thresholds} onClose={() => setExplained(null)} />
    </div>
  );
}
