// The labels themselves: names and colours changed, labels added and deleted on
// a copy, and sent together when the user saves.
import { useState } from "react";
import { t } from "../frame/i18n/strings";
import { Button } from "../ui/Button";
import { cx } from "../ui/classes";
import { ColorSwatches } from "../ui/ColorSwatches";
import { Dialog, DialogFooter } from "../ui/Dialog";
import { Icon } from "../ui/Icon";
import { IconButton } from "../ui/IconButton";
import { TextInput } from "../ui/TextInput";
import { LabelDot } from "./LabelDot";
import { freeColor, labelChanges, labelDrafts, LONGEST_LABEL_NAME, MOST_LABELS, PRESET_LABELS, type LabelDraft, type PlayerLabels } from "./playerRecords";
import type { LabelActions } from "./recordStores";

export function EditLabelsDialog({ labels, actions, onClose }: { labels: PlayerLabels; actions: LabelActions; onClose: () => void }) {
  const [drafts, setDrafts] = useState<LabelDraft[]>(() => labelDrafts(labels));
  const [selected, setSelected] = useState<string | null>(drafts[0]?.key ?? null);
  const [added, setAdded] = useState(0);
  const [saving, setSaving] = useState(false);
  const [failed, setFailed] = useState(false);
  const current = drafts.find((draft) => draft.key === selected) ?? null;
  const wearers = (id: number | null) => (id === null ? 0 : Object.values(labels.players).filter((one) => one === id).length);
  const edit = (change: Partial<LabelDraft>) => setDrafts(drafts.map((draft) => (draft.key === selected ? { ...draft, ...change } : draft)));
  const remove = (key: string) => {
    const rest = drafts.filter((draft) => draft.key !== key);
    setDrafts(rest);
    if (key === selected) setSelected(rest[0]?.key ?? null);
  };
  const add = () => {
    const draft = { key: `new-${added}`, id: null, name: "", color: freeColor(drafts) };
    setAdded(added + 1);
    setDrafts([...drafts, draft]);
    setSelected(draft.key);
  };
  const save = async () => {
    const { deletions, saves } = labelChanges(labels, drafts);
    setSaving(true);
    setFailed(false);
    try {
      for (const id of deletions) await actions.deleteColor(id);
      for (const one of saves) await actions.saveColor(one.id, one.name, one.color);
      onClose();
    } catch {
      setFailed(true);
      setSaving(false);
    }
  };
  const presets = PRESET_LABELS.map((label) => ({ color: label.color, label: t(label.shown) }));
  return (
    <Dialog open title={t("Edit labels")} size="md" onDismiss={onClose}>
      <p className="mb-4 text-sm text-text-muted">{t("Colors you put on players yourself. Name them as you like; the app never puts one on a player for you.")}</p>
      <ul aria-label={t("Labels")} className="mb-3 flex flex-col gap-1">
        {drafts.map((draft) => {
          const name = draft.name.trim() === "" ? t("No name") : draft.name;
          const count = wearers(draft.id);
          return (
            <li
              key={draft.key}
              className={cx("flex items-center gap-2 rounded-lg px-2 py-1", draft.key === selected ? "bg-accent/10" : "hover:bg-contrast/5")}
            >
              <button type="button" className="flex min-w-0 flex-1 items-center gap-2 text-left text-sm" aria-pressed={draft.key === selected} onClick={() => setSelected(draft.key)}>
                <LabelDot color={draft.color} name="" size="medium" />
                <span className="truncate">{name}</span>
                {count > 0 && <span className="text-xs text-text-muted">{t("{{count}} players", { count })}</span>}
              </button>
              <IconButton
                icon="trash"
                size="sm"
                label={count > 0 ? t("Delete {{name}}: it comes off {{count}} players", { name, count }) : t("Delete {{name}}", { name })}
                onClick={() => remove(draft.key)}
              />
            </li>
          );
        })}
      </ul>
      <Button variant="secondary" size="sm" disabled={drafts.length >= MOST_LABELS} onClick={add}>
        <Icon name="plus" />
        {t("Add a label")}
      </Button>
      {current !== null && (
        <div className="mt-4 flex flex-col gap-3 border-t border-border pt-4">
          <label className="flex flex-col gap-1 text-sm">
            {t("Name")}
            <TextInput value={current.name} maxLength={LONGEST_LABEL_NAME} placeholder={t("e.g. Friends from the club")} onChange={(event) => edit({ name: event.target.value })} />
          </label>
          <div className="flex flex-col gap-1 text-sm">
            {t("Color")}
            <ColorSwatches
              label={t("Color")}
              value={current.color}
              presets={presets}
              saved={presets.some((preset) => preset.color === current.color.toLowerCase()) ? [] : [current.color]}
              onChange={(color) => color !== null && edit({ color })}
            />
          </div>
        </div>
      )}
      {failed && <p className="mt-3 text-sm text-negative">{t("The labels could not be saved. Try again.")}</p>}
      <DialogFooter>
        <Button variant="secondary" disabled={saving} onClick={onClose}>
          {t("Cancel")}
        </Button>
        <Button disabled={saving} onClick={() => void save()}>
          {saving && <Icon name="loader-circle" className="animate-spin motion-reduce:animate-none" />}
          {t("Save labels")}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
