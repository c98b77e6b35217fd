// The shared number formats of every page: counts, fixed and signed numbers,
// percentages and money, all in the current locale. Each distinct format is
// built once per page and kept.
import { currentLocale, t, translatable } from "../i18n/strings";
import { memoStore } from "../stores/stores";

const formats = memoStore.cache<string, Intl.NumberFormat>("number formats");

/** The kept format for the current locale and these options. */
export function numberFormat(options: Intl.NumberFormatOptions = {}): Intl.NumberFormat {
  const locale = currentLocale();
  const key = `${locale} ${JSON.stringify(options)}`;
  return formats.get(key, () => new Intl.NumberFormat(locale, options));
}

/** The number with the locale's digit grouping. */
export function formatNumber(n: number): string {
  return numberFormat().format(n);
}

/** Compact notation (thousands, millions) with at most one fraction digit. */
export function formatCompact(n: number): string {
  return numberFormat({ notation: "compact", maximumFractionDigits: 1 }).format(n);
}

/** Exactly `digits` fraction digits. */
export function formatFixed(n: number, digits = 1): string {
  return numberFormat({ minimumFractionDigits: digits, maximumFractionDigits: digits }).format(n);
}

/** At most `digits` fraction digits. */
export function formatUpTo(n: number, digits = 1): string {
  return numberFormat({ maximumFractionDigits: digits }).format(n);
}

/** At most `digits` fraction digits, with a sign except for zero. */
export function formatSigned(n: number, digits = 1): string {
  return numberFormat({ maximumFractionDigits: digits, signDisplay: "exceptZero" }).format(n);
}

/** Exactly `digits` fraction digits, with a sign except for zero. */
export function formatSignedFixed(n: number, digits = 1): string {
  return numberFormat({
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    signDisplay: "exceptZero",
  }).format(n);
}

/** "–" for null, else the number signed with one fraction digit. */
export function formatSignedOrDash(n: number | null): string {
  return n === null ? "–" : formatSignedFixed(n, 1);
}

/** A percent value (23.5 means 23.5 %) in the locale's percent style. */
export function formatPercent(p: number, digits = 0): string {
  return numberFormat({
    style: "percent",
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
  }).format(p / 100);
}

/** A percent value with a sign except for zero. */
export function formatSignedPercent(p: number, digits = 0): string {
  return numberFormat({
    style: "percent",
    minimumFractionDigits: digits,
    maximumFractionDigits: digits,
    signDisplay: "exceptZero",
  }).format(p / 100);
}

/** The text as a number, its first comma read as a decimal point; NaN when it does not read. */
export function parseNumber(text: string): number {
  const trimmed = text.trim();
  if (trimmed === "") return Number.NaN;
  return Number(trimmed.replace(",", "."));
}

/** A size on disk in bytes, KB, MB or GB (powers of 1024): one decimal below 10, none above. */
export function formatSize(bytes: number): string {
  if (bytes < 1024) return t("{{size}} bytes", { size: formatUpTo(bytes, 0) });
  let size = bytes / 1024;
  let unit = 0;
  while (size >= 1024 && unit < SIZE_UNITS.length - 1) {
    size /= 1024;
    unit += 1;
  }
  return t(SIZE_UNITS[unit], { size: formatUpTo(size, size < 10 ? 1 : 0) });
}

const SIZE_UNITS = [translatable("{{size}} KB"), translatable("{{size}} MB"), translatable("{{size}} GB")];
