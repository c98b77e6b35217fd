// The card of the "Where you win" and "Sessions and time" tabs: a grouping
// switch, the row minimum (where asked), the CSV export and the report table.
import type { ReactNode } from "react";
import { formatNumber, type Currency } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { ExportButton } from "../../ui/ExportButton";
import { Panel } from "../../ui/Panel";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { ReadingHands } from "../../hands/ReadingHands";
import { ReportTable } from "./ReportTable";
import type { DisplayRow, RowSort, SortField } from "./reportRows";
import { MIN_HANDS } from "./reportsValue";

export interface GroupedReportCardProps<G extends string> {
  title: string;
  grouping: G;
  groupings: readonly { value: G; label: string }[];
  onGrouping: (grouping: G) => void;
  /** The row minimum, or undefined where the card has none. */
  minHands?: number;
  onMinHands?: (minHands: number) => void;
  rows: readonly DisplayRow[] | null;
  total: DisplayRow | null;
  cash: boolean;
  currency: Currency | null;
  sort: RowSort;
  descending: boolean;
  evReady: boolean;
  onSort: (field: SortField) => void;
  labelTip?: (row: DisplayRow) => ReactNode | null;
  /** Saves the CSV file, or undefined when exporting is not offered. */
  onExport?: () => Promise<boolean>;
  exportTitle?: string;
  note: ReactNode;
  narrow: boolean;
}

/** One grouped report card. */
export function GroupedReportCard<G extends string>(props: GroupedReportCardProps<G>) {
  const { title, grouping, groupings, onGrouping, minHands, onMinHands, rows, total, onExport, exportTitle, note } = props;
  const groupingName = groupings.find((option) => option.value === grouping)?.label ?? grouping;
  return (
    <div className="flex flex-col gap-3">
      <Panel
        title={title}
        action={
          <div className="flex flex-wrap items-center gap-2">
            <SegmentedControl label={t("Group by")} size="sm" value={grouping} options={groupings} onChange={onGrouping} />
            {minHands !== undefined && onMinHands !== undefined && (
              <Select
                label={t("Rows with at least")}
                size="sm"
                value={String(minHands)}
                options={MIN_HANDS.map((count) => ({
                  value: String(count),
                  label: count === 0 ? t("Any number of hands") : t("At least {{hands}} hands", { hands: formatNumber(count) }),
                }))}
                onChange={(value) => onMinHands(Number(value))}
              />
            )}
            {onExport !== undefined && total !== null && total.hands > 0 && (
              <ExportButton label={t("Export CSV")} title={exportTitle} onExport={onExport} />
            )}
          </div>
        }
      >
        {rows === null || total === null ? (
          <ReadingHands />
        ) : total.hands === 0 ? (
          <p className="p-6 text-center text-sm text-text-muted">{t("No hands in this period.")}</p>
        ) : (
          <ReportTable {...props} groupingName={groupingName} rows={rows} total={total} />
        )}
      </Panel>
      <p className="text-sm text-text-muted">{note}</p>
    </div>
  );
}
