// A report as a table: one row per group, the total in the footer, sortable
// columns, and the explanations of the columns shown in a fold-out below.
import { memo, useEffect, useState, type ReactNode } from "react";
import type { Currency } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { HelpTooltip } from "../../ui/HelpTooltip";
import { SortHeader } from "../../ui/SortHeader";
import { Tooltip } from "../../ui/Tooltip";
import { HowCounted } from "./HowCounted";
import { CellCache, type Cell, type CellChoices } from "./reportCells";
import { help, type HelpKey } from "./reportTexts";
import type { DisplayRow, RowSort, SortField } from "./reportRows";

export interface ReportTableProps {
  groupingName: string;
  rows: readonly DisplayRow[];
  total: DisplayRow;
  /** Cash games show the Result column. */
  cash: boolean;
  /** The currency of money amounts, or null for chips. */
  currency: Currency | null;
  sort: RowSort;
  descending: boolean;
  evReady: boolean;
  onSort: (field: SortField) => void;
  /** A tooltip for a row's label (positions have one), or none. */
  labelTip?: (row: DisplayRow) => ReactNode | null;
  narrow: boolean;
}

const cellsOf = (cells: readonly Cell[]) =>
  cells.map((cell, index) => (
    <td key={index} className={cell.className}>
      {cell.text}
    </td>
  ));

interface BodyProps extends CellChoices {
  rows: readonly DisplayRow[];
  filling: boolean;
  labelTip?: (row: DisplayRow) => ReactNode | null;
  cache: CellCache;
}

/** The height of a row, rounded down, in pixels. */
const ROW_PX = 28;

/**
 * How many rows a newly shown table draws in its first frame: as many as a
 * window of this height shows, were the table at its top (at least 20, at most
 * 80). The rest follow in the frame after, so a table of a few hundred rows
 * appears as soon as a short one would.
 */
export function firstRows(viewportHeight: number): number {
  return Math.min(80, Math.max(20, Math.ceil(viewportHeight / ROW_PX)));
}

const firstRowsHere = () => firstRows(typeof window === "undefined" ? 0 : window.innerHeight);

/** The rows a table draws: the first ones while it fills, then all. */
function rowsDrawn<T>(rows: readonly T[], filling: boolean, first: number = firstRowsHere()): readonly T[] {
  return filling && rows.length > first ? rows.slice(0, first) : rows;
}

/** Whether a table just shown with these rows fills in over two frames. */
function fillsLater(rowCount: number, first: number = firstRowsHere()): boolean {
  return rowCount > first;
}

/**
 * The rows, drawn again only when they or the choices that shape their cells
 * change, not on every change of the page around them (a sort click, a saved
 * choice, a resize).
 */
const Body = memo(function Body({ rows, labelTip, cache, cash, currency, evReady, narrow, filling }: BodyProps) {
  const choices = { cash, currency, evReady, narrow };
  return (
    <tbody>
      {rowsDrawn(rows, filling).map((row) => {
        const tip = labelTip?.(row) ?? null;
        return (
          <tr key={row.key} className="border-t border-border" data-key={row.key}>
            <td className="px-2 py-1 font-medium">{tip === null ? row.label : <Tooltip content={tip}>{row.label}</Tooltip>}</td>
            {cellsOf(cache.cells(row, choices))}
          </tr>
        );
      })}
    </tbody>
  );
});

/**
 * True while a table newly shown, or shown for another grouping, has drawn
 * only its first rows; false from the frame after the first one was drawn, for
 * as long as it shows that grouping (a sort or a row minimum then redraws every
 * row at once).
 */
function useFilling(rowCount: number, grouping: string): boolean {
  const [state, setState] = useState(() => ({ grouping, filling: fillsLater(rowCount) }));
  let filling = state.filling;
  if (state.grouping !== grouping) {
    filling = fillsLater(rowCount);
    setState({ grouping, filling });
  }
  useEffect(() => {
    if (!filling) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // After the first frame is on screen, not before it.
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => setState((now) => ({ ...now, filling: false })), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
    };
  }, [filling]);
  return filling;
}

/** The report table. */
export function ReportTable(props: ReportTableProps) {
  const { groupingName, rows, total, cash, currency, sort, descending, evReady, onSort, labelTip, narrow } = props;
  const [cache] = useState(() => new CellCache());
  const filling = useFilling(rows.length, groupingName);
  const sorted = (field: SortField) => (sort === field ? (descending ? "descending" : "ascending") : undefined);
  const header = (field: SortField, label: string) => (
    <SortHeader label={label} sorted={sorted(field)} onSort={() => onSort(field)} align="end" className="px-2 py-1" />
  );
  const plain = (key: HelpKey, label: string) => (
    <th className="px-2 py-1 text-right font-medium">
      <HelpTooltip help={help(key)}>{label}</HelpTooltip>
    </th>
  );
  const shown: HelpKey[] = ["hands", ...(cash ? (["resultColumn"] as HelpKey[]) : []), "bb", "bbPer100", "evBbPer100", ...(narrow ? [] : (["flop"] as HelpKey[])), "showdown", "wonAtShowdown"];
  const choices = { cash, currency, evReady, narrow };
  return (
    <div className="flex flex-col gap-3">
      <div className="overflow-x-auto">
        <table className="w-full text-sm tabular-nums" data-testid="report-table" aria-busy={filling || undefined}>
          <thead className="text-xs text-text-muted">
            <tr>
              <th className="px-2 py-1 text-left font-medium">{groupingName}</th>
              {header("hands", t("Hands"))}
              {cash && header("net", t("Result"))}
              {plain("bb", "bb")}
              {header("bbPer100", "bb/100")}
              {evReady ? header("evBbPer100", "EV bb/100") : plain("evBbPer100", "EV bb/100")}
              {!narrow && plain("flop", t("Flop"))}
              {plain("showdown", t("Showdown"))}
              {plain("wonAtShowdown", t("Won at SD"))}
            </tr>
          </thead>
          <Body rows={rows} labelTip={labelTip} cache={cache} filling={filling} {...choices} />
          <tfoot>
            <tr className="border-t-2 border-border font-semibold" data-key="total">
              <td className="px-2 py-1">{t("Total")}</td>
              {cellsOf(cache.cells(total, choices, true))}
            </tr>
          </tfoot>
        </table>
      </div>
      <HowCounted columns={shown} />
    </div>
  );
}
