// The alert above every page while the database is not usable: a file of a
// newer version is left untouched; a file that cannot be written now (read-only,
// disk full), that another program holds locked, that is damaged or that was
// deleted or moved while open points to the data folder; any other problem
// points to the log.
import { t } from "../i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import type { DatabaseProblem } from "../frameShapes";
import { FolderFailureLine } from "../FolderFailureLine";
import { useFolderOpening, type FolderFailure } from "../folderOpening";

export interface DatabaseProblemBannerProps {
  problem: DatabaseProblem;
  onOpenDataFolder: () => Promise<FolderFailure | null>;
  onOpenLogFolder: () => Promise<FolderFailure | null>;
}

/** The database problem's banner. */
export function DatabaseProblemBanner({ problem, onOpenDataFolder, onOpenLogFolder }: DatabaseProblemBannerProps) {
  const { title, text, inDataFolder } = wording(problem);
  const [openFolder, failure] = useFolderOpening(inDataFolder ? onOpenDataFolder : onOpenLogFolder);
  return (
    <div role="alert" className="flex items-start gap-3 rounded-xl border border-negative/40 bg-negative/10 p-4">
      <Icon name="triangle-alert" size={20} className="mt-0.5 shrink-0 text-negative" />
      <div className="min-w-0 flex-1">
        <h2 className="text-sm font-semibold">{title}</h2>
        <p className="mt-1 text-sm text-text-muted">{text}</p>
        <FolderFailureLine failure={failure} testId="problem-folder-failure" />
      </div>
      <Button variant="secondary" size="sm" onClick={openFolder}>
        <Icon name="folder-open" />
        {inDataFolder ? t("Open data folder") : t("Open log folder")}
      </Button>
    </div>
  );
}

function wording(problem: DatabaseProblem): { title: string; text: string; inDataFolder: boolean } {
  if (problem.kind === "newerVersion" && "found" in problem)
    return {
      title: t("Your data was saved by a newer version of Tarsk HUD"),
      text: t(
        "This version cannot read it safely (database version {{found}}, this app reads up to {{supported}}), so it has not been changed. Install the newer version again to use it.",
        { found: problem.found, supported: problem.supported },
      ),
      inDataFolder: true,
    };
  if (problem.kind === "cannotWrite")
    return {
      title: t("Tarsk HUD cannot save to its database"),
      text: t(
        "The database in the data folder cannot be written: it may be read-only, or the disk may be full. New hands are not saved until it can be written again, and this notice goes away by itself then.",
      ),
      inDataFolder: true,
    };
  if (problem.kind === "locked")
    return {
      title: t("Another program is holding Tarsk HUD’s database"),
      text: t(
        "Another program has locked the database in the data folder. New hands wait and are saved as soon as it lets go, and this notice goes away by itself then.",
      ),
      inDataFolder: true,
    };
  if (problem.kind === "vanished")
    return {
      title: t("Tarsk HUD’s database was deleted or moved"),
      text: t(
        "Its file or the data folder went away while Tarsk HUD was running, so nothing more is saved. Put the folder back and restart Tarsk HUD, or restart it to begin a new database.",
      ),
      inDataFolder: true,
    };
  if (problem.kind === "damaged")
    return {
      title: t("Tarsk HUD’s database is damaged"),
      text: t(
        "Nothing more is saved to it. Close Tarsk HUD, then put a backup from the data folder in its place, or move it away to start again; your hands are read again from the poker client’s folder.",
      ),
      inDataFolder: true,
    };
  return {
    title: t("Tarsk HUD could not open its database"),
    text: t(
      "Your hands can still be replayed from the poker client’s folder, but nothing can be saved until this is fixed. What went wrong is in the log.",
    ),
    inDataFolder: false,
  };
}
