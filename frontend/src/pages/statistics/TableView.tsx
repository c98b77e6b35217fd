// The Statistics page's Table view: every statistic in one dense table, overall
// and by position, with the usual range beside it.
import { formatFixed, formatNumber } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { categoryTitle, statName, STATS, type StatId, type UserThresholds } from "../../hud/catalogue";
import { cx } from "../../ui/classes";
import { heroCounter, POSITION_KEYS, positionCounter, positionRange, usualRange, type HeroStatistics, type PositionKey } from "./heroStatistics";
import { PositionHeaders } from "./PositionHeaders";
import { counterValue, whereItFalls, valueText, type Falls } from "./statReading";

const GROUPS: [string, readonly StatId[]][] = [
  ["preflop", ["vpip", "pfr", "limp", "threeBet", "foldToThreeBet", "fourBet", "foldToFourBet", "squeeze", "steal", "foldToSteal"]],
  ["postflop", ["cbet", "foldToCbet", "turnCbet", "foldToTurnCbet", "checkRaise", "af", "afFlop", "afTurn", "afRiver", "wwsf"]],
  ["showdown", ["wtsd", "wsd"]],
];

const FALLS_CLASS: Record<Falls, string> = { below: "text-tone-cold", above: "text-tone-hot", inside: "", none: "" };

export const HIDDEN_RANGES = translatable("The usual ranges, and where your numbers fall against them, are hidden while a poker client is open.");

export interface TableViewProps {
  answer: HeroStatistics;
  advice: boolean;
  seats: number | null;
  thresholds: UserThresholds | null;
  narrow: boolean;
  /** Opens the hands of one position, or undefined when hands cannot be shown. */
  onShowHands?: (position: string) => void;
}

/** The Table view's table. */
export function StatisticsTable({ answer, advice, seats, thresholds, narrow, onShowHands }: TableViewProps) {
  const cell = (id: StatId, position: PositionKey | null) => {
    const stat = STATS[id];
    const counter = position === null ? heroCounter(answer, id) : positionCounter(answer, id, position);
    const value = counterValue(counter, stat.format);
    const coloured = advice && (position === null || id === "vpip" || id === "pfr");
    const range = position === null ? usualRange(id, thresholds, seats) : positionRange(id, position, thresholds, seats);
    const falls = coloured ? whereItFalls(value, stat.format, range) : "none";
    return <span className={FALLS_CLASS[falls]}>{valueText(value, stat.format)}</span>;
  };
  return (
    <div className="flex flex-col gap-2">
      <div className="overflow-x-auto">
        <table className="w-full text-sm tabular-nums" data-testid="statistics-table">
          <thead className="text-xs text-text-muted">
            <tr>
              <th className="px-2 py-1 text-left font-medium">{t("Stat")}</th>
              <th className="px-2 py-1 text-right font-medium">{t("All")}</th>
              {!narrow && <th className="px-2 py-1 text-right font-medium">{t("Sample")}</th>}
              <PositionHeaders onShowHands={onShowHands} />
              {advice && <th className="px-2 py-1 text-right font-medium">{t("Usual")}</th>}
            </tr>
          </thead>
          {GROUPS.map(([category, ids]) => (
            <tbody key={category}>
              <tr>
                <th colSpan={10} className="px-2 pt-3 pb-1 text-left text-xs font-semibold uppercase tracking-wide text-text-muted">
                  {categoryTitle(category as "preflop")}
                </th>
              </tr>
              {ids.map((id) => {
                const stat = STATS[id];
                const counter = heroCounter(answer, id);
                const range = usualRange(id, thresholds, seats);
                const digits = stat.format === "ratio" ? 1 : 0;
                return (
                  <tr key={id} className="border-t border-border" data-stat={id}>
                    <td className="px-2 py-1">
                      <span className="font-semibold">{stat.label}</span> <span className="text-text-muted">{statName(stat)}</span>
                    </td>
                    <td className="px-2 py-1 text-right font-semibold">{cell(id, null)}</td>
                    {!narrow && (
                      <td className="px-2 py-1 text-right text-text-muted">
                        {stat.format === "percent" ? `${formatNumber(counter.count)}/${formatNumber(counter.total)}` : "–"}
                      </td>
                    )}
                    {POSITION_KEYS.map((position) => (
                      <td key={position} className="px-2 py-1 text-right">
                        {cell(id, position)}
                      </td>
                    ))}
                    {advice && (
                      <td className="px-2 py-1 text-right text-text-muted">{`${formatFixed(range[0], digits)}–${formatFixed(range[1], digits)}`}</td>
                    )}
                  </tr>
                );
              })}
            </tbody>
          ))}
        </table>
      </div>
      <p className={cx("text-xs text-text-muted")}>
        {advice
          ? t("All: every hand shown. Sample: times the action was taken / chances. The position columns color VPIP and PFR against the usual range at that seat.")
          : `${t("All: every hand shown. Sample: times the action was taken / chances.")} ${t(HIDDEN_RANGES)}`}
      </p>
    </div>
  );
}
