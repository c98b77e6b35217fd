// "Delete all Tarsk HUD data?": what goes and what stays, then the deletion.
import { useState } from "react";
import { deleteAllData } from "../../frame/dataCommands";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";

export interface DeleteAllDialogProps {
  open: boolean;
  onClose: () => void;
  /** Everything was deleted: the front-end loads again. */
  onDeleted: () => void;
}

/** The delete-all confirmation dialog. */
export function DeleteAllDialog({ open, onClose, onDeleted }: DeleteAllDialogProps) {
  const [working, setWorking] = useState(false);
  const [failed, setFailed] = useState(false);
  const close = () => {
    setFailed(false);
    onClose();
  };
  const remove = () => {
    setWorking(true);
    setFailed(false);
    deleteAllData().then(
      () => {
        setWorking(false);
        close();
        onDeleted();
      },
      (error: unknown) => {
        logError("Could not delete the data", error);
        setWorking(false);
        setFailed(true);
      },
    );
  };
  return (
    <Dialog open={open} title={t("Delete all Tarsk HUD data?")} size="md" onDismiss={working ? undefined : close} closeButton={!working}>
      <div className="flex flex-col gap-3 text-sm" data-testid="delete-all-dialog">
        <p>
          {t("This deletes your settings and the database, with any hands and stats saved in it. It cannot be undone: back up first if you might want them again.")}
        </p>
        <p className="text-text-muted">{t("Stays: your poker client's hand history files, and the app's log files.")}</p>
        {failed && <AlertLine>{t("Not everything could be deleted. Close anything that has the data folder open, and try again.")}</AlertLine>}
      </div>
      <DialogFooter>
        <Button variant="secondary" disabled={working} onClick={close}>
          {t("Cancel")}
        </Button>
        <Button variant="danger" disabled={working} onClick={remove}>
          {working ? t("Deleting…") : t("Delete everything")}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
