// Money in cents and chips. The currency sign is always the program's own
// ("€", "$", "£", "C$"), whatever the locale would print; an amount without a
// currency is chips and is written as a plain number.
import { formatNumber, formatSigned, numberFormat } from "./numbers";

export type { Currency } from "../generated/commands";
import type { Currency } from "../generated/commands";

const SYMBOLS: Record<Currency, string> = { eur: "€", usd: "$", gbp: "£", cad: "C$" };

/** Below this size in units an amount is written in full; from it on compactly. */
const COMPACT_FROM = 1000;

function withSymbol(format: Intl.NumberFormat, amount: number, currency: Currency): string {
  return format
    .formatToParts(amount)
    .map((part) => (part.type === "currency" ? SYMBOLS[currency] : part.value))
    .join("");
}

function moneyFormat(currency: Currency, digits: number, extra: Intl.NumberFormatOptions = {}) {
  return numberFormat({
    style: "currency",
    currency: currency.toUpperCase(),
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    ...extra,
  });
}

function hasCents(cents: number): boolean {
  return Math.round(cents) % 100 !== 0;
}

/** The amount in the locale's currency style: no fraction digits for whole units, else 2. */
export function formatMoney(cents: number, currency: Currency = "eur"): string {
  return withSymbol(moneyFormat(currency, hasCents(cents) ? 2 : 0), cents / 100, currency);
}

/** The amount with a sign except for zero. */
export function formatSignedMoney(cents: number, currency: Currency = "eur"): string {
  const format = moneyFormat(currency, hasCents(cents) ? 2 : 0, { signDisplay: "exceptZero" });
  return withSymbol(format, cents / 100, currency);
}

/**
 * The amount for a column or an axis: below 1,000 units in full, with 2 fraction
 * digits when any small amount of `list` (the amounts shown beside it) has cents
 * and 0 otherwise; from 1,000 up in compact notation.
 */
export function formatMoneyCompact(cents: number, currency: Currency = "eur", list?: readonly number[]): string {
  const amount = cents / 100;
  if (Math.abs(amount) >= COMPACT_FROM) {
    const format = numberFormat({
      style: "currency",
      currency: currency.toUpperCase(),
      notation: "compact",
      minimumFractionDigits: 0,
      maximumFractionDigits: 1,
    });
    return withSymbol(format, amount, currency);
  }
  if (list === undefined) return formatMoney(cents, currency);
  const anyCents = list.some((other) => Math.abs(other / 100) < COMPACT_FROM && hasCents(other));
  return withSymbol(moneyFormat(currency, anyCents ? 2 : 0), amount, currency);
}

/** Money with a currency, else chips as a plain number. */
export function formatAmount(value: number, currency: Currency | null): string {
  return currency === null ? formatNumber(value) : formatMoney(value, currency);
}

/** Signed money with a currency; chips signed with no fraction digits, "0" for zero. */
export function formatSignedAmount(value: number, currency: Currency | null): string {
  if (currency !== null) return formatSignedMoney(value, currency);
  return value === 0 ? "0" : formatSigned(value, 0);
}
