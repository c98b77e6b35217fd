// The one format step every placeholder value goes through: ids and years stay
// bare, counts and fractions get the locale's digit grouping.
import { memoStore } from "../stores/stores";

const formats = memoStore.cache<string, Intl.NumberFormat>("placeholder number formats");

/** The value to put into a text for the placeholder named `placeholder`. */
export function formatPlaceholder(value: unknown, placeholder: string | undefined, locale: string): unknown {
  if (typeof value !== "number" || !Number.isFinite(value)) return value;
  if (Number.isInteger(value) && placeholder !== "count") return value;
  return numberFormat(locale).format(value);
}

function numberFormat(locale: string): Intl.NumberFormat {
  return formats.get(locale, () => new Intl.NumberFormat(locale, { useGrouping: true, maximumFractionDigits: 20 }));
}
