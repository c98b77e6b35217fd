// The Settings page: the way to every screen that configures the application,
// and the choices that have no page of their own.
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { UpdatesSection } from "../../frame/update/UpdatesSection";
import { Section } from "../../ui/Section";
import { PageColumn } from "../../ui/PageColumn";
import { GeneralSection } from "./GeneralSection";
import { PrivacySection } from "./PrivacySection";
import { SettingsCards } from "./SettingsCards";
import { SpeedSection } from "./SpeedSection";

/** The page "settings". */
export function SettingsPage() {
  const frame = useFrame();
  return (
    <PageColumn className="max-w-5xl">
      <h1 className="mb-6 text-2xl font-semibold">{t("Settings")}</h1>
      <SettingsCards />
      <div className="flex flex-col gap-10">
        <GeneralSection />
        <Section icon="refresh-cw" title={t("Updates")}>
          <UpdatesSection version={frame.version} onCheck={frame.checkForUpdate} onInstall={frame.installUpdate} found={frame.update} />
        </Section>
        <SpeedSection />
        <PrivacySection />
      </div>
    </PageColumn>
  );
}
