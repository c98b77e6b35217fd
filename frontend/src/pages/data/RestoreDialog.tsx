// "Restore a backup?": what a restore replaces, then the folder picker of the
// back end. A refused folder keeps the dialog open with the reason, so that
// another folder can be chosen.
import { useState } from "react";
import { restoreBackup, restoredPartly } from "../../frame/dataCommands";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { problemSentence } from "./dataTexts";

export interface RestoreDialogProps {
  open: boolean;
  onClose: () => void;
  /** The data were replaced: the front-end loads again. */
  onRestored: () => void;
}

/** The restore confirmation dialog. */
export function RestoreDialog({ open, onClose, onRestored }: RestoreDialogProps) {
  const [working, setWorking] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const close = () => {
    setProblem(null);
    onClose();
  };
  const choose = () => {
    setWorking(true);
    setProblem(null);
    restoreBackup().then(
      (outcome) => {
        setWorking(false);
        if (outcome.kind === "refused") {
          setProblem(problemSentence(outcome.problem));
        } else if (outcome.kind === "restored") {
          close();
          onRestored();
        } else {
          close();
        }
      },
      (error: unknown) => {
        logError("Could not restore the backup", error);
        setWorking(false);
        setProblem(
          restoredPartly(error)
            ? t("The backup was only partly restored, so your data changed. What was here before is kept in the data folder, under backups.")
            : t("The backup could not be restored. Your data was not changed."),
        );
      },
    );
  };
  return (
    <Dialog open={open} title={t("Restore a backup?")} size="md" onDismiss={working ? undefined : close} closeButton={!working}>
      <div className="flex flex-col gap-3 text-sm" data-testid="restore-dialog">
        <p>
          {t("Your hands and settings will be replaced by the backup's. Next, choose the folder “Back up…” made, named “Tarsk HUD backup” and a date.")}
        </p>
        <p className="text-text-muted">{t("A copy of what is here now is kept first, in the data folder under backups.")}</p>
        {problem !== null && <AlertLine>{problem}</AlertLine>}
      </div>
      <DialogFooter>
        <Button variant="secondary" disabled={working} onClick={close}>
          {t("Cancel")}
        </Button>
        <Button disabled={working} onClick={choose}>
          {working ? t("Restoring…") : problem !== null ? t("Choose another folder…") : t("Choose the backup…")}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
