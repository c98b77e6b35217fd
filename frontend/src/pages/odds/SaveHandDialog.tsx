// The dialog that keeps the table's spot as a practice hand, under a name.
import { useEffect, useId, useState } from "react";
import { describeError } from "../../frame/describeError";
import { t } from "../../frame/i18n/strings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { TextInput } from "../../ui/TextInput";
import { describeSpot, type PracticeHand, type PracticeSpot } from "./practiceHands";
import { SpotSummary } from "./SpotSummary";

export interface SaveHandDialogProps {
  spot: PracticeSpot;
  defaultName: string;
  onSave: (name: string, spot: PracticeSpot) => Promise<PracticeHand>;
  onClose: (saved: PracticeHand | null) => void;
}

export function SaveHandDialog({ spot, defaultName, onSave, onClose }: SaveHandDialogProps) {
  const [name, setName] = useState(defaultName);
  const [saving, setSaving] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const fieldId = useId();
  useEffect(() => {
    const frame = requestAnimationFrame(() => document.getElementById(fieldId)?.focus());
    return () => cancelAnimationFrame(frame);
  }, [fieldId]);

  const save = () => {
    if (saving) return;
    setSaving(true);
    setProblem(null);
    onSave(name, spot).then(
      (saved) => onClose(saved),
      (error: unknown) => {
        setSaving(false);
        setProblem(describeError(error));
      },
    );
  };

  return (
    <Dialog open title={t("Save hand")} size="md" onDismiss={() => onClose(null)} closeButton>
      <form
        className="flex flex-col gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <p className="text-sm text-text-muted">{t("Kept in Practice hands, with the chances counted, to put back on the table later.")}</p>
        <div className="rounded-lg bg-surface-raised p-3">
          <SpotSummary spot={spot} />
        </div>
        <label className="flex flex-col gap-1 text-sm">
          <span className="font-medium">{t("Name or note")}</span>
          <TextInput
            id={fieldId}
            value={name}
            maxLength={80}
            placeholder={describeSpot(spot)}
            onChange={(event) => setName(event.target.value)}
            onFocus={(event) => event.target.select()}
          />
          <span className="text-xs text-text-muted">{t("Optional. Left empty, the hand is named by its cards.")}</span>
        </label>
        {problem !== null && <AlertLine>{problem}</AlertLine>}
        <DialogFooter>
          <Button variant="secondary" onClick={() => onClose(null)}>
            {t("Cancel")}
          </Button>
          <Button type="submit" disabled={saving}>
            {t("Save hand")}
          </Button>
        </DialogFooter>
      </form>
    </Dialog>
  );
}
