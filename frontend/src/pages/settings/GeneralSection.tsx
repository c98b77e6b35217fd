// The "General" section: theme, language, time zone, country and currency.
import { t } from "../../frame/i18n/strings";
import { Section } from "../../ui/Section";
import { CountryRow } from "./CountryRow";
import { CurrencyRow } from "./CurrencyRow";
import { LanguageRow } from "./LanguageRow";
import { ThemeRow } from "./ThemeRow";
import { TimeZoneRow } from "./TimeZoneRow";

/** The section. */
export function GeneralSection() {
  return (
    <Section icon="settings-2" title={t("General")}>
      <ThemeRow />
      <LanguageRow />
      <TimeZoneRow />
      <CountryRow />
      <CurrencyRow />
    </Section>
  );
}
