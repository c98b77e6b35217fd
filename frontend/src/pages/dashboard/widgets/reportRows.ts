// The report rows the dashboard's bar widgets show: the groups in their
// order with their labels, every day or hour filled in for the time
// groupings, and the scale of the bars. Pure.
import { displayRows, type DisplayRow, type ReportGroup, type ReportGrouping } from "../../reports/reportRows";

export type BarGrouping = Extract<ReportGrouping, "position" | "stakes" | "tableSize" | "weekday" | "hour" | "sessionLength">;

export const FEW_HANDS = 100;

/** Rows in group order; for the weekday and hour groupings every day or hour, missing ones at zero. */
export function barRows(grouping: BarGrouping, rows: readonly ReportGroup[]): DisplayRow[] {
  if (grouping !== "weekday" && grouping !== "hour") return displayRows(grouping, rows);
  const count = grouping === "weekday" ? 7 : 24;
  const zero = (key: string): ReportGroup => ({ key, hands: 0, net: 0, netBb: 0, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 });
  const filled = Array.from({ length: count }, (_, index) => rows.find((row) => Number(row.key) === index) ?? zero(String(index)));
  return displayRows(grouping, filled);
}

/**
 * The scale of the bars: the largest absolute rate of the groups with at least
 * 100 hands; groups under that are left out of it (their bars capped at it),
 * unless no group has 100 hands.
 */
export function barScale(rows: readonly DisplayRow[]): number {
  const counted = rows.filter((row) => row.hands >= FEW_HANDS);
  const pool = counted.length > 0 ? counted : rows.filter((row) => row.hands > 0);
  return Math.max(1e-9, ...pool.map((row) => Math.abs(row.bbPer100)));
}

