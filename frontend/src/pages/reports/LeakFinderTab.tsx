// The Reports page's "Leak finder" tab: the user's own key statistics beside
// the usual ranges, with a verdict for each once it rests on enough chances.
import { useState } from "react";
import { formatNumber } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { useExactQuery } from "../../frame/queries/useQuery";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { useClock } from "../../frame/time/clock";
import { counterOf, statBands, statDescription, statName, STATS, type StatId, type UserThresholds } from "../../hud/catalogue";
import { StatExplanation } from "../../hud/StatExplanation";
import { cx } from "../../ui/classes";
import { HelpTooltip } from "../../ui/HelpTooltip";
import { Panel } from "../../ui/Panel";
import { Tooltip } from "../../ui/Tooltip";
import { tableSizeText } from "../../hands/handFormats";
import { leakRow, LEAK_STATS, type Verdict } from "./leakRows";
import { HowCounted } from "./HowCounted";
import { help, type HelpKey } from "./reportTexts";

const ADVICE_HIDDEN = translatable(
  "Hidden while a poker client is open: PokerStars, Winamax and Party Poker allow no strategy advice beside their tables. Close the client to see it.",
);

const VERDICTS: Record<Verdict, string> = {
  under: translatable("Under"),
  inRange: translatable("In range"),
  over: translatable("Over"),
  tooFew: translatable("Too few hands yet"),
};

export interface LeakFinderTabProps {
  game: "cash" | "tournament";
  /** The chosen table size, or null. */
  seats: number | null;
  site: SiteId | null;
  /** The money asked for (cash), or null. */
  money: string | null;
  /** How many money kinds the cash scope holds. */
  moneyKinds: number;
  moneyLabel: string | null;
  /** For cash, the page asks once it holds a report. */
  ready: boolean;
  thresholds: UserThresholds | null;
}

/** The "Leak finder" tab. */
export function LeakFinderTab({ game, seats, site, money, moneyKinds, moneyLabel, ready, thresholds }: LeakFinderTabProps) {
  const rules = usePokerClientRules();
  const clock = useClock();
  const [explained, setExplained] = useState<StatId | null>(null);
  const advice = !rules.anyClientOpen;
  const answer = useExactQuery(
    "heroStatistics",
    advice && ready ? { game, seats, most: false, preferred: null, money, site, clock } : null,
  );
  if (!advice) {
    return (
      <Panel title={t("Your stats beside the usual ranges")}>
        <p className="p-4 text-sm text-text-muted">{t(ADVICE_HIDDEN)}</p>
      </Panel>
    );
  }
  const size = seats ?? answer?.commonestSeats ?? 6;
  const columns: HelpKey[] = ["you", "usualRange", "chances", "verdict"];
  return (
    <div className="flex flex-col gap-3">
      <Panel title={t("Your stats beside the usual ranges")}>
        {answer === null ? (
          <p className="p-4 text-sm text-text-muted">{t("Counting your hands…")}</p>
        ) : (
          <div className="flex flex-col gap-3">
            <table className="w-full text-sm tabular-nums" data-testid="leak-table">
              <thead className="text-xs text-text-muted">
                <tr>
                  <th className="px-2 py-1 text-left font-medium">{t("Stat")}</th>
                  {columns.map((key) => (
                    <th key={key} className="px-2 py-1 text-right font-medium">
                      <HelpTooltip help={help(key)}>{key === "you" ? t("You") : help(key).name}</HelpTooltip>
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {LEAK_STATS.map((id) => {
                  const stat = STATS[id];
                  const row = leakRow(stat, counterOf(answer.overall, id), statBands(id, thresholds, size));
                  return (
                    <tr key={id} className="border-t border-border">
                      <td className="px-2 py-1">
                        <Tooltip
                          content={
                            <span className="block max-w-64">
                              <strong className="block">{statName(stat)}</strong>
                              {statDescription(stat)}
                              <span className="mt-1 block text-text-muted">{t("Click for the full explanation.")}</span>
                            </span>
                          }
                        >
                          <button type="button" className="text-left hover:underline" onClick={() => setExplained(id)}>
                            <span className="font-semibold">{stat.label}</span> <span className="text-text-muted">{statName(stat)}</span>
                          </button>
                        </Tooltip>
                      </td>
                      <td className="px-2 py-1 text-right">{row.valueText}</td>
                      <td className="px-2 py-1 text-right text-text-muted">{row.rangeText}</td>
                      <td className="px-2 py-1 text-right">{formatNumber(row.chances)}</td>
                      <td className="px-2 py-1 text-right">
                        <span
                          className={cx(
                            "rounded-full px-2 py-0.5 text-xs",
                            row.verdict === "inRange" && "bg-positive/15 text-positive",
                            row.verdict === "under" && "bg-tone-cold/15 text-tone-cold",
                            row.verdict === "over" && "bg-tone-hot/15 text-tone-hot",
                            row.verdict === "tooFew" && "text-text-muted",
                          )}
                        >
                          {t(VERDICTS[row.verdict])}
                        </span>
                      </td>
                    </tr>
                  );
                })}
              </tbody>
            </table>
            <HowCounted columns={columns} />
          </div>
        )}
      </Panel>
      <p className="text-sm text-text-muted">{leakNote(game, seats, answer?.commonestSeats ?? null, site, game === "cash" && moneyKinds > 1 ? moneyLabel : null)}</p>
      <StatExplanation id={explained} seats={size} thresholds={thresholds} onClose={() => setExplained(null)} />
    </div>
  );
}

function leakNote(game: "cash" | "tournament", seats: number | null, commonest: number | null, site: SiteId | null, money: string | null): string {
  const cash = game === "cash";
  const parts: string[] = [];
  if (seats !== null) {
    const text = cash
      ? t("Over all your cash hands at {{size}} tables, in every period, beside the usual ranges there.", { size: tableSizeText(seats) })
      : t("Over all your tournament hands at {{size}} tables, in every period, beside the usual ranges there.", { size: tableSizeText(seats) });
    parts.push(text);
  } else if (commonest !== null) {
    parts.push(
      cash
        ? t("Over all your cash hands at every table size, in every period, beside the usual ranges at {{size}}, the size you play most.", { size: tableSizeText(commonest) })
        : t("Over all your tournament hands at every table size, in every period, beside the usual ranges at {{size}}, the size you play most.", { size: tableSizeText(commonest) }),
    );
  } else {
    parts.push(
      cash
        ? t("Over all your cash hands at every table size, in every period, beside the usual ranges at 6-max.")
        : t("Over all your tournament hands at every table size, in every period, beside the usual ranges at 6-max."),
    );
  }
  if (site !== null) parts.push(t("Only your hands on {{site}}.", { site: SITE_NAMES[site] }));
  if (money !== null) parts.push(t("Only your hands in the money picked above: {{money}}.", { money }));
  parts.push(
    t(
      "The ranges are the Statistics page’s, your own thresholds where you set them: where a winning No Limit Hold’em cash regular usually falls. A guide, not a rule.",
    ),
  );
  if (!cash) {
    parts.push(
      t(
        "Tournaments are held to the same cash ranges, as on the Statistics page: they run looser early on and with short stacks, and tighter near the money, so read them with that in mind.",
      ),
    );
  }
  parts.push(t("About your own play only: nobody else is judged here, and nothing of this ever shows over a table."));
  return parts.join(" ");
}
