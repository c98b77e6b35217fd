// The notice above every page after a start at which the settings file could
// not be read in full: some or all settings went back to their defaults, and
// the file that failed was kept beside the new one. Shown until dismissed.
import { t } from "../i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";

export interface SettingsResetBannerProps {
  /** The name the unreadable file was kept under. */
  keptAs: string;
  onDismiss: () => void;
}

/** The settings reset notice. */
export function SettingsResetBanner({ keptAs, onDismiss }: SettingsResetBannerProps) {
  return (
    <div role="alert" className="flex items-start gap-3 rounded-xl border border-border bg-surface p-4">
      <Icon name="triangle-alert" size={20} className="mt-0.5 shrink-0 text-text-muted" />
      <div className="min-w-0 flex-1">
        <h2 className="text-sm font-semibold">{t("Your settings could not be read and were reset")}</h2>
        <p className="mt-1 text-sm text-text-muted">
          {t(
            "Some or all of your settings went back to their defaults. The file that could not be read was kept beside the new one as {{file}}.",
            { file: keptAs },
          )}
        </p>
      </div>
      <Button variant="secondary" size="sm" onClick={onDismiss}>
        {t("Close")}
      </Button>
    </div>
  );
}
