// Chances as the pages show them: a percentage with one decimal in the
// page's language, and a chance too small to show as "<0.1%".
import { currentLanguage } from "../frame/i18n/strings";
import { localeOf } from "../frame/i18n/languages";

const formats = new Map<string, Intl.NumberFormat>();

function percentFormat(language: string): Intl.NumberFormat {
  let format = formats.get(language);
  if (format === undefined) {
    format = new Intl.NumberFormat(localeOf(language), { style: "percent", minimumFractionDigits: 1, maximumFractionDigits: 1 });
    formats.set(language, format);
  }
  return format;
}

/** The chance as a percentage text: 50.0% in English, <0.1% for a chance above 0 below 0.0005. */
export function percentText(chance: number, language: string = currentLanguage()): string {
  const format = percentFormat(language);
  if (chance > 0 && chance < 0.0005) return `<${format.format(0.001)}`;
  return format.format(chance);
}
