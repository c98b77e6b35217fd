// The header shared by the screens inside Settings (Table layout, Import hands,
// Your data): a way back, the card's icon and its title under a small
// "Settings" label.
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Icon, type IconName } from "../../ui/Icon";

/** The header of a screen inside Settings. */
export function SettingsScreenHeader({ icon, title }: { icon: IconName; title: string }) {
  const { navigate } = useFrame();
  return (
    <header className="mb-8 flex flex-col gap-4">
      <div>
        <Button variant="ghost" size="sm" onClick={() => navigate("settings")}>
          <Icon name="arrow-left" />
          {t("Back to Settings")}
        </Button>
      </div>
      <div className="flex items-center gap-3">
        <span className="flex size-10 items-center justify-center rounded-lg bg-accent/10 text-accent">
          <Icon name={icon} size={20} />
        </span>
        <div>
          <p className="text-xs font-medium tracking-wide text-text-muted uppercase">{t("Settings")}</p>
          <h1 className="text-2xl font-semibold">{title}</h1>
        </div>
      </div>
    </header>
  );
}
