// The screen shown instead of most pages while the running version is below
// the newest release's minimum: the HUD waits for the update.
import { useState } from "react";
import { t } from "../i18n/strings";
import { WEBSITE_NAME } from "../website";
import { Button } from "../../ui/Button";
import { EmptyState } from "../../ui/EmptyState";
import { Icon } from "../../ui/Icon";
import { MascotFace } from "../../ui/MascotCard";
import { takeMascot } from "../../ui/mascot";
import { busyLabel, type UpdatePhase } from "./updatePhase";

export interface RequiredUpdateScreenProps {
  phase: UpdatePhase;
  onInstall: () => void;
}

/** The screen. */
export function RequiredUpdateScreen({ phase, onInstall }: RequiredUpdateScreenProps) {
  const [mascot] = useState(() => takeMascot());
  const busy = busyLabel(phase);
  return (
    <div className="flex justify-center py-16" data-required-update>
      <EmptyState
        image={<MascotFace mascot={mascot} />}
        title={t("Time for a quick update")}
        text={t("One of the poker sites changed its rules and now requires this update. Sorry for the trouble!")}
      >
        <Button size="sm" disabled={busy !== null} onClick={onInstall}>
          <Icon name={busy !== null ? "loader-circle" : "download"} className={busy !== null ? "animate-spin motion-reduce:animate-none" : undefined} />
          {busy ?? t("Update and restart")}
        </Button>
        {phase.kind === "failed" && (
          <p role="alert" className="text-sm text-text-muted">
            {t("The update could not be installed. Try again, or download it from {{site}}.", { site: WEBSITE_NAME })}
          </p>
        )}
      </EmptyState>
    </div>
  );
}
