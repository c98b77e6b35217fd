// The one format step every placeholder value goes through: ids and years stay
// bare, counts and fractions get the locale's digit grouping.

const formats = new Map<string, Intl.NumberFormat>();

/** The value to put into a text for the placeholder named `placeholder`. */
export function formatPlaceholder(value: unknown, placeholder: string | undefined, locale: string): unknown {
  if (typeof value !== "number" || !Number.isFinite(value)) return value;
  if (Number.isInteger(value) && placeholder !== "count") return value;
  return numberFormat(locale).format(value);
}

function numberFormat(locale: string): Intl.NumberFormat {
  let format = formats.get(locale);
  if (format === undefined) {
    format = new Intl.NumberFormat(locale, { useGrouping: true, maximumFractionDigits: 20 });
    formats.set(locale, format);
  }
  return format;
}
