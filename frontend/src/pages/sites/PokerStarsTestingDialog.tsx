// The warning the user accepts before the HUD may follow PokerStars tables: that
// HUD is still being tested.
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";

export interface PokerStarsTestingDialogProps {
  open: boolean;
  onAccept: () => void;
  onCancel: () => void;
}

/** The warning, with "Cancel" and "Switch it on". */
export function PokerStarsTestingDialog({ open, onAccept, onCancel }: PokerStarsTestingDialogProps) {
  return (
    <Dialog open={open} title={t("The HUD over PokerStars tables is for testing")} size="sm" onDismiss={onCancel}>
      <p className="text-sm text-text-muted">
        {t("Following PokerStars tables is still being tried out. Switch it on only to test it.")}
      </p>
      <DialogFooter>
        <Button variant="secondary" onClick={onCancel}>
          {t("Cancel")}
        </Button>
        <Button onClick={onAccept}>{t("Switch it on")}</Button>
      </DialogFooter>
    </Dialog>
  );
}
