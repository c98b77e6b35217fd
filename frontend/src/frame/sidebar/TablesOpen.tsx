// The list of the tables the HUD follows: tournaments first, then cash tables,
// each with its title, its site and details, and the user's stack.
import { formatAmount, formatMoney, type Currency } from "../format";
import { t } from "../i18n/strings";
import { SITE_NAMES } from "../siteNames";
import type { OpenTable } from "../frameShapes";

const CURRENCIES: ReadonlySet<string> = new Set(["eur", "usd", "gbp", "cad"]);

function currencyOf(table: OpenTable): Currency | null {
  return table.currency !== null && CURRENCIES.has(table.currency) ? (table.currency as Currency) : null;
}

function seatsText(table: OpenTable): string | null {
  if (table.players === null || table.maxSeats === null) return null;
  return t("{{players}} of {{seats}} seats", { players: table.players, seats: table.maxSeats });
}

function blindsText(table: OpenTable): string | null {
  if (table.smallBlind === null || table.bigBlind === null) return null;
  const currency = currencyOf(table);
  const write = (amount: number) => (currency === null ? formatAmount(amount, null) : formatMoney(amount, currency));
  return `${write(table.smallBlind)}/${write(table.bigBlind)}`;
}

/** A cash table's name (or the site's), or a tournament's name with "Tournament {{id}}". */
function tableTitle(table: OpenTable): string {
  if (table.tournamentId === null) return table.name ?? SITE_NAMES[table.site];
  const tournament = t("Tournament {{id}}", { id: table.tournamentId });
  return table.name === null ? tournament : `${table.name} · ${tournament}`;
}

/** The details line of a table. */
function tableDetails(table: OpenTable): string {
  const blinds = blindsText(table);
  const seats = seatsText(table);
  if (table.tournamentId === null) return [blinds, seats].filter((part) => part !== null).join(" · ");
  const level =
    table.level === null ? blinds : t("Level {{level}} · {{blinds}}", { level: table.level, blinds: blinds ?? "" });
  return [table.table === null ? null : t("Table {{table}}", { table: table.table }), table.buyIn, level, seats]
    .filter((part) => part !== null && part !== "")
    .join(" · ");
}

function TableLine({ table }: { table: OpenTable }) {
  return (
    <li className="flex items-start justify-between gap-3 px-4 py-2">
      <div className="min-w-0">
        <div className="truncate text-sm font-medium">{tableTitle(table)}</div>
        <div className="truncate text-xs text-text-muted">
          {SITE_NAMES[table.site]}
          {tableDetails(table) === "" ? "" : ` · ${tableDetails(table)}`}
        </div>
      </div>
      {table.heroStack !== null && (
        <span title={t("Your stack")} className="shrink-0 text-sm tabular-nums">
          {formatAmount(table.heroStack, table.tournamentId === null ? currencyOf(table) : null)}
        </span>
      )}
    </li>
  );
}

/** The two groups of open tables. */
export function TablesOpen({ tables }: { tables: readonly OpenTable[] }) {
  const tournaments = tables.filter((table) => table.tournamentId !== null);
  const cash = tables.filter((table) => table.tournamentId === null);
  const group = (title: string, list: readonly OpenTable[]) =>
    list.length === 0 ? null : (
      <section className="py-2">
        <h3 className="px-4 py-1 text-xs font-medium tracking-wide text-text-muted uppercase">{title}</h3>
        <ul>
          {list.map((table, index) => (
            <TableLine key={index} table={table} />
          ))}
        </ul>
      </section>
    );
  return (
    <div className="divide-y divide-border">
      {group(t("Tournaments now · {{n}}", { n: tournaments.length }), tournaments)}
      {group(t("Cash tables · {{n}}", { n: cash.length }), cash)}
    </div>
  );
}
