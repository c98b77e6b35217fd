// The small button in the header of each first-run step that moves the theme
// on: a new user sees at once that the app has a light and a dark face.
import { t, translatable } from "../i18n/strings";
import type { ThemeMode } from "../settings";
import { nextThemeMode, setThemeMode, useThemeState } from "../theme";
import { Button } from "../../ui/Button";
import { Icon, type IconName } from "../../ui/Icon";

const MODES: Record<ThemeMode, { label: string; icon: IconName }> = {
  light: { label: translatable("Light"), icon: "sun" },
  dark: { label: translatable("Dark"), icon: "moon" },
  system: { label: translatable("System"), icon: "monitor" },
};

export function ThemeQuickSwitch() {
  const { mode, system } = useThemeState();
  const next = nextThemeMode(mode, system);
  return (
    <Button variant="secondary" size="sm" onClick={() => setThemeMode(next)} data-theme-switch={next}>
      <Icon name={MODES[next].icon} />
      {t("Switch to {{mode}}", { mode: t(MODES[next].label) })}
    </Button>
  );
}
