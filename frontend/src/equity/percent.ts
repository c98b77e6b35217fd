// Chances as the pages show them: a percentage with one decimal in the
// page's language, and a chance too small to show as "<0.1%".
import { currentLanguage } from "../frame/i18n/strings";
import { localeOf } from "../frame/i18n/languages";
import { memoStore } from "../frame/stores/stores";

const formats = memoStore.cache<string, Intl.NumberFormat>("percent formats");

function percentFormat(language: string): Intl.NumberFormat {
  return formats.get(language, () => new Intl.NumberFormat(localeOf(language), { style: "percent", minimumFractionDigits: 1, maximumFractionDigits: 1 }));
}

/** The chance as a percentage text: 50.0% in English, <0.1% for a chance above 0 below 0.0005. */
export function percentText(chance: number, language: string = currentLanguage()): string {
  const format = percentFormat(language);
  if (chance > 0 && chance < 0.0005) return `<${format.format(0.001)}`;
  return format.format(chance);
}
