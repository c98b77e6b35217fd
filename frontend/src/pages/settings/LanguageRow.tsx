// Language: the 13 languages under their own names. Choosing another one stores
// it and reloads the window, which comes back on this page.
import { LANGUAGES, type LanguageCode } from "../../frame/i18n/languages";
import { changeLanguage, currentLanguage, t } from "../../frame/i18n/strings";
import { storeReopenPage } from "../../frame/reopenPage";
import { Select } from "../../ui/Select";
import { SettingRow } from "../../ui/SettingRow";

const OPTIONS = LANGUAGES.map((language) => ({ value: language.code, label: language.name }));

/** The language row. */
export function LanguageRow() {
  const choose = (code: LanguageCode) => changeLanguage(code, () => storeReopenPage("settings"));
  return (
    <SettingRow label={t("Language")} name="language">
      <Select label={t("Language")} value={currentLanguage()} options={OPTIONS} onChange={choose} className="w-96 max-w-full" />
    </SettingRow>
  );
}
