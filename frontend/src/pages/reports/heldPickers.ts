// The pickers' source the Reports page held when it was last shown: the table
// sizes and money kinds of its report, kept in the window's storage with the
// game, period and site they were read for. The page and its ask-ahead start
// from them, so that the first report and chart are asked in the money kind
// they will be shown in: without them a cash report is asked once to learn the
// money kinds and once more in the one picked, and the chart waits for the
// second, a whole round of slow answers on a large history. The first fresh
// report replaces them whenever it tells otherwise. Storage troubles mean
// nothing is remembered.
import type { SiteId } from "../../frame/settings";
import type { MoneyCount, Report } from "./reportRows";
import type { PeriodChoice } from "./reportsValue";

/** What the page takes from a held report: its pickers' options. */
export type HeldPickers = Pick<Report, "tableSizes" | "moneyKinds">;

/** The choices the pickers were read for. */
export interface PickersScope {
  game: "cash" | "tournament" | null;
  period: PeriodChoice;
  site: SiteId | null;
}

const PICKERS_KEY = "tarsk-hud.reports-pickers";

function scopeKey(scope: PickersScope): string {
  return JSON.stringify([scope.game, scope.period, scope.site]);
}

/** Keeps the pickers of a report read for `scope`. */
export function rememberPickers(scope: PickersScope, held: HeldPickers): void {
  try {
    const kept = { scope: scopeKey(scope), tableSizes: held.tableSizes, moneyKinds: held.moneyKinds };
    window.localStorage.setItem(PICKERS_KEY, JSON.stringify(kept));
  } catch {
    // The next first open asks twice, as without them.
  }
}

const isMoneyCount = (value: unknown): value is MoneyCount =>
  typeof value === "object" && value !== null && typeof (value as MoneyCount).money === "string" && typeof (value as MoneyCount).hands === "number";

/** The pickers kept for exactly this scope, or null. */
export function rememberedPickers(scope: PickersScope): HeldPickers | null {
  try {
    const kept: unknown = JSON.parse(window.localStorage.getItem(PICKERS_KEY) ?? "null");
    if (typeof kept !== "object" || kept === null) return null;
    const { scope: keptScope, tableSizes, moneyKinds } = kept as Record<string, unknown>;
    if (keptScope !== scopeKey(scope)) return null;
    if (!Array.isArray(tableSizes) || !tableSizes.every((size) => Number.isInteger(size))) return null;
    if (!Array.isArray(moneyKinds) || !moneyKinds.every(isMoneyCount)) return null;
    return { tableSizes: tableSizes as number[], moneyKinds: moneyKinds as MoneyCount[] };
  } catch {
    return null;
  }
}
