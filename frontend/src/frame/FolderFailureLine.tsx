// What the user reads when a folder could not be opened: why, and where the
// folder is, its path selectable so it can be copied into a file manager.
import { t } from "./i18n/strings";
import { AlertLine } from "../ui/AlertLine";
import type { FolderFailure } from "./folderOpening";

/** The failure's line; nothing without a failure. */
export function FolderFailureLine({ failure, testId }: { failure: FolderFailure | null; testId: string }) {
  if (failure === null) return null;
  return (
    <div className="flex flex-col gap-1" data-testid={testId}>
      <AlertLine>{t("The folder could not be opened: {{cause}}.", { cause: failure.cause })}</AlertLine>
      {failure.path !== null && (
        <p className="text-sm text-text-muted">
          {t("It is here, to open by hand:")}{" "}
          <span className="font-mono text-xs break-all text-text select-all">{failure.path}</span>
        </p>
      )}
    </div>
  );
}
