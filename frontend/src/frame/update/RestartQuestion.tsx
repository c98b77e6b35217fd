// The question asked before an install restarts the application while the HUD
// is over a table.
import { t } from "../i18n/strings";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";

export interface RestartQuestionProps {
  open: boolean;
  onRestart: () => void;
  onLater: () => void;
}

/** The dialog; dismissing it counts as "Later". */
export function RestartQuestion({ open, onRestart, onLater }: RestartQuestionProps) {
  return (
    <Dialog open={open} title={t("Restart Tarsk HUD now?")} size="sm" onDismiss={onLater}>
      <p className="text-sm text-text-muted">{t("The HUD leaves your tables for a moment.")}</p>
      <DialogFooter>
        <Button variant="secondary" onClick={onLater}>
          {t("Later")}
        </Button>
        <Button onClick={onRestart}>{t("Restart now")}</Button>
      </DialogFooter>
    </Dialog>
  );
}
