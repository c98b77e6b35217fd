// The Reports page's "Tournaments" tab: the tournaments of one currency by
// buy-in, with what they cost, what they paid and where the user finished.
import { formatFixed, formatNumber, formatPercent, formatSignedAmount, formatAmount, formatSignedPercent, type Currency } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { ExportButton } from "../../ui/ExportButton";
import { HelpTooltip } from "../../ui/HelpTooltip";
import { Panel } from "../../ui/Panel";
import { ReadingHands } from "../../hands/ReadingHands";
import type { BuyInRow } from "./reportsChoices";
import { HowCounted } from "./HowCounted";
import { help, type HelpKey } from "./reportTexts";

export interface TournamentsTabProps {
  rows: readonly BuyInRow[] | null;
  currency: Currency | null;
  onExport?: () => Promise<boolean>;
}

const COLUMNS: HelpKey[] = ["buyIn", "played", "finished", "inTheMoney", "averagePlace", "cost", "net", "roi"];

const tone = (value: number | null) => (value === null || value === 0 ? "" : value > 0 ? "text-positive" : "text-negative");

/** The "Tournaments" tab. */
export function TournamentsTab({ rows, currency, onExport }: TournamentsTabProps) {
  const label = (key: HelpKey) => {
    switch (key) {
      case "averagePlace":
        return t("Avg place");
      case "roi":
        return t("ROI");
      default:
        return help(key).name;
    }
  };
  return (
    <div className="flex flex-col gap-3">
      <Panel
        title={t("Tournaments by buy-in")}
        action={onExport !== undefined && rows !== null && rows.length > 0 && <ExportButton label={t("Export CSV")} onExport={onExport} />}
      >
        {rows === null ? (
          <ReadingHands />
        ) : rows.length === 0 ? (
          <p className="p-6 text-center text-sm text-text-muted">{t("No tournaments in this period.")}</p>
        ) : (
          <div className="flex flex-col gap-3">
            <div className="overflow-x-auto">
              <table className="w-full text-sm tabular-nums" data-testid="tournaments-table">
                <thead className="text-xs text-text-muted">
                  <tr>
                    {COLUMNS.map((key, index) => (
                      <th key={key} className={cx("px-2 py-1 font-medium", index === 0 ? "text-left" : "text-right")}>
                        <HelpTooltip help={help(key)}>{label(key)}</HelpTooltip>
                      </th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {rows.map((row) => (
                    <tr key={row.buyIn} className="border-t border-border">
                      <td className="px-2 py-1 font-medium">{row.buyIn}</td>
                      <td className="px-2 py-1 text-right">{formatNumber(row.played)}</td>
                      <td className="px-2 py-1 text-right">{formatNumber(row.finished)}</td>
                      <td className="px-2 py-1 text-right">
                        {formatNumber(row.inTheMoney)}
                        {row.inTheMoneyRate !== null && <span className="text-text-muted">{` (${formatPercent(row.inTheMoneyRate * 100)})`}</span>}
                      </td>
                      <td className="px-2 py-1 text-right">{row.averagePlace === null ? "–" : formatFixed(row.averagePlace, 1)}</td>
                      <td className="px-2 py-1 text-right">{row.cost === null ? "–" : formatAmount(row.cost, currency)}</td>
                      <td className={cx("px-2 py-1 text-right", tone(row.net))}>{row.net === null ? "–" : formatSignedAmount(row.net, currency)}</td>
                      <td className={cx("px-2 py-1 text-right", tone(row.roi))}>{row.roi === null ? "–" : formatSignedPercent(row.roi * 100)}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
            <HowCounted columns={COLUMNS} />
          </div>
        )}
      </Panel>
      <p className="text-sm text-text-muted">
        {t(
          "A tournament whose summary was read counts its place, prize, bounties and re-entries from it. Without one, the winner’s prize is not in the hand history, so a win counts as nothing won: turn on “Save My Tournament Summaries” in PokerStars to read it. The table size filter does not apply here.",
        )}
      </p>
    </div>
  );
}
