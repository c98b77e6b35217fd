// Theme: Light, Dark or System, applied to every open window at once.
import { t } from "../../frame/i18n/strings";
import type { ThemeMode } from "../../frame/settings";
import { setThemeMode, useThemeState } from "../../frame/theme";
import type { Option } from "../../ui/option";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { SettingRow } from "../../ui/SettingRow";

/** The theme row. */
export function ThemeRow() {
  const { mode } = useThemeState();
  const options: Option<ThemeMode>[] = [
    { value: "light", label: t("Light"), icon: "sun" },
    { value: "dark", label: t("Dark"), icon: "moon" },
    { value: "system", label: t("System"), icon: "monitor" },
  ];
  return (
    <SettingRow label={t("Theme")} name="themeMode">
      <SegmentedControl label={t("Theme")} value={mode} options={options} onChange={setThemeMode} className="w-96 max-w-full" />
    </SettingRow>
  );
}
