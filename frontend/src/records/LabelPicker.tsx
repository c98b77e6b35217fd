// The label a player wears, chosen among the user's labels, with the way into
// the dialog that edits the labels themselves.
import { useState } from "react";
import { t } from "../frame/i18n/strings";
import { cx } from "../ui/classes";
import { LinkButton } from "../ui/LinkButton";
import { EditLabelsDialog } from "./EditLabelsDialog";
import { LabelDot } from "./LabelDot";
import { labelName, labelOf, type PlayerLabels, type PlayerName } from "./playerRecords";
import type { LabelActions } from "./recordStores";

export interface LabelPickerProps {
  player: PlayerName;
  labels: PlayerLabels | null;
  actions: LabelActions;
  clientOpen: boolean;
}

export function LabelPicker({ player, labels, actions, clientOpen }: LabelPickerProps) {
  const [failed, setFailed] = useState(false);
  const [editing, setEditing] = useState(false);
  const worn = labelOf(labels, player);
  const choose = (id: number | null) => {
    setFailed(false);
    actions.setLabel(player, id).catch(() => setFailed(true));
  };
  const chip = (id: number | null, text: string, color: string | null) => {
    const chosen = (worn?.id ?? null) === id;
    return (
      <button
        key={id ?? "none"}
        type="button"
        role="radio"
        aria-checked={chosen}
        onClick={() => choose(id)}
        className={cx(
          "flex h-7 items-center gap-1.5 rounded-full border px-2.5 text-xs",
          chosen ? "border-accent bg-accent/15 text-accent" : "border-border text-text-muted hover:bg-contrast/5 hover:text-text",
        )}
      >
        {color !== null && <LabelDot color={color} name="" />}
        {text}
      </button>
    );
  };
  return (
    <fieldset className="flex flex-col gap-2" data-testid="label-picker">
      <legend className="mb-2 text-sm font-semibold">{t("Label")}</legend>
      {clientOpen ? (
        <p className="text-xs text-text-muted">{t("Labels are hidden while a poker client is open.")}</p>
      ) : labels === null ? (
        <p className="text-xs text-text-muted">{t("Reading your labels…")}</p>
      ) : (
        <>
          <div role="radiogroup" aria-label={t("Label")} className="flex flex-wrap gap-1.5">
            {labels.colors.map((label) => chip(label.id, labelName(label), label.color))}
            {chip(null, t("No label"), null)}
          </div>
          <p className={cx("text-xs", failed ? "text-negative" : "text-text-muted")}>
            {failed
              ? t("The label could not be saved. Try again.")
              : t("A color of your own for {{player}}, set by you alone. Shown on the Players page and in the replayer, never over a live table.", { player: player.name })}
          </p>
          <LinkButton className="self-start text-xs" onClick={() => setEditing(true)}>
            {t("Edit labels…")}
          </LinkButton>
          {editing && <EditLabelsDialog labels={labels} actions={actions} onClose={() => setEditing(false)} />}
        </>
      )}
    </fieldset>
  );
}
