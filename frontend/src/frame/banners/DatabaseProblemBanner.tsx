// The alert above every page while the database could not be opened: a file of a
// newer version is left untouched, any other problem points to the log.
import type { DatabaseProblem } from "../frameCommands";
import { t } from "../i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";

export interface DatabaseProblemBannerProps {
  problem: DatabaseProblem;
  onOpenDataFolder: () => void;
  onOpenLogFolder: () => void;
}

/** The database problem's banner. */
export function DatabaseProblemBanner({ problem, onOpenDataFolder, onOpenLogFolder }: DatabaseProblemBannerProps) {
  const newer = problem.kind === "newerVersion" && "found" in problem;
  return (
    <div role="alert" className="flex items-start gap-3 rounded-xl border border-negative/40 bg-negative/10 p-4">
      <Icon name="triangle-alert" size={20} className="mt-0.5 shrink-0 text-negative" />
      <div className="min-w-0 flex-1">
        <h2 className="text-sm font-semibold">
          {newer ? t("Your data was saved by a newer version of Tarsk HUD") : t("Tarsk HUD could not open its database")}
        </h2>
        <p className="mt-1 text-sm text-text-muted">
          {newer
            ? t(
                "This version cannot read it safely (database version {{found}}, this app reads up to {{supported}}), so it has not been changed. Install the newer version again to use it.",
                { found: problem.found, supported: problem.supported },
              )
            : t(
                "Your hands can still be replayed from the poker client’s folder, but nothing can be saved until this is fixed. What went wrong is in the log.",
              )}
        </p>
      </div>
      <Button variant="secondary" size="sm" onClick={newer ? onOpenDataFolder : onOpenLogFolder}>
        <Icon name="folder-open" />
        {newer ? t("Open data folder") : t("Open log folder")}
      </Button>
    </div>
  );
}
