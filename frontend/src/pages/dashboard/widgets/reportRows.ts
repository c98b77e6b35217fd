// The report rows the dashboard's bar widgets show: labels and order of the
// groupings they use, and each row's win rate. Pure.
import { formatMoney, formatNumber, type Currency } from "../../../frame/format";
import { t } from "../../../frame/i18n/strings";
import { positionLabel, tableSizeText } from "../../hands/handFormats";

export interface ReportRow {
  key: string;
  hands: number;
  net: number;
  netBb: number;
  evBb: number;
  sawFlop: number;
  showdowns: number;
  wonAtShowdown: number;
}

export interface ReportAnswer {
  rows: ReportRow[];
  total: ReportRow;
  pendingAllIns: number;
  tableSizes: number[];
  moneyKinds: { money: string; hands: number }[];
}

export type BarGrouping = "position" | "stakes" | "tableSize" | "weekday" | "hour" | "sessionLength";

const POSITIONS = ["utg", "utg1", "utg2", "mp", "lj", "hj", "co", "btn", "sb", "bb"];
const CURRENCIES: readonly string[] = ["eur", "usd", "gbp", "cad"];

function stakesParts(key: string): { money: string; small: number; big: number } {
  const [money, blinds = ""] = key.split(":");
  const [small, big] = blinds.split("/").map(Number);
  return { money, small: small || 0, big: big || 0 };
}

/** The label of a row's key. */
export function rowLabel(grouping: BarGrouping, key: string): string {
  switch (grouping) {
    case "position":
      return positionLabel(key);
    case "stakes": {
      const { money, small, big } = stakesParts(key);
      const one = (amount: number) => (CURRENCIES.includes(money) ? formatMoney(amount, money as Currency) : formatNumber(amount));
      return `${one(small)}/${one(big)}`;
    }
    case "tableSize":
      return tableSizeText(Number(key));
    case "weekday":
      return [t("Mon"), t("Tue"), t("Wed"), t("Thu"), t("Fri"), t("Sat"), t("Sun")][Number(key)] ?? key;
    case "hour": {
      const hour = Number(key);
      const two = (value: number) => String(value % 24).padStart(2, "0");
      return `${two(hour)}:00–${two(hour + 1)}:00`;
    }
    case "sessionLength":
      return [t("First hour"), t("Second hour"), t("Third hour"), t("After three hours")][Number(key)] ?? key;
  }
}

/** Rows in group order; for the weekday and hour groupings every day or hour, missing ones at zero. */
export function orderedRows(grouping: BarGrouping, rows: readonly ReportRow[]): ReportRow[] {
  const zero = (key: string): ReportRow => ({ key, hands: 0, net: 0, netBb: 0, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 });
  if (grouping === "weekday" || grouping === "hour") {
    const count = grouping === "weekday" ? 7 : 24;
    return Array.from({ length: count }, (_, index) => rows.find((row) => Number(row.key) === index) ?? zero(String(index)));
  }
  const sorted = [...rows];
  if (grouping === "position") sorted.sort((a, b) => POSITIONS.indexOf(a.key) - POSITIONS.indexOf(b.key));
  else if (grouping === "stakes")
    sorted.sort((a, b) => stakesParts(b.key).big - stakesParts(a.key).big || stakesParts(b.key).small - stakesParts(a.key).small);
  else sorted.sort((a, b) => Number(a.key) - Number(b.key));
  return sorted;
}

export const FEW_HANDS = 100;

/** Big blinds won per 100 hands of a row; 0 without hands. */
export function rate(row: ReportRow): number {
  return row.hands > 0 ? (row.netBb / row.hands) * 100 : 0;
}

/** The scale of the bars: the largest absolute rate of the rows with at least 100 hands (of all when none has). */
export function barScale(rows: readonly ReportRow[]): number {
  const counted = rows.filter((row) => row.hands >= FEW_HANDS);
  const pool = counted.length > 0 ? counted : rows;
  return Math.max(1e-9, ...pool.map((row) => Math.abs(rate(row))));
}
