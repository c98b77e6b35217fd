// The results curve as a small table: the first point of every month in which
// points fall, then the last hand.
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { CHART_LINES, tableRows, type ChartLine, type ResultPoint } from "./chartData";
import { LINE_NAMES, chartValue } from "./ResultsChart";

export interface ResultsTableProps {
  points: readonly ResultPoint[];
  lines: readonly ChartLine[];
}

/** The table view of a results curve. */
export function ResultsTable({ points, lines }: ResultsTableProps) {
  const shown = CHART_LINES.filter((line) => lines.includes(line));
  const rows = tableRows(points);
  return (
    <div className="overflow-x-auto">
      <table className="w-full text-sm tabular-nums" data-testid="results-table">
        <thead className="text-xs text-text-muted">
          <tr className="text-left">
            <th className="px-2 py-1 font-medium">{t("From")}</th>
            <th className="px-2 py-1 text-right font-medium">{t("Hands")}</th>
            {shown.map((line) => (
              <th key={line} className="px-2 py-1 text-right font-medium">{`${t(LINE_NAMES[line])} (bb)`}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => (
            <tr key={index} className="border-t border-border">
              <td className="px-2 py-1">{row.label ?? t("Last hand")}</td>
              <td className="px-2 py-1 text-right">{formatNumber(row.point.hands)}</td>
              {shown.map((line) => (
                <td key={line} className="px-2 py-1 text-right">{chartValue(row.point[line])}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
