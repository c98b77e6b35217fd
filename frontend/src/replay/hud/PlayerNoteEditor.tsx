// The note form of a player's details in the replayer: saved with its button
// (or Command- or Control-Enter), not as the user types.
import { useEffect, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { dateFormatter } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { LONGEST_NOTE, SAVED_SHOWN_MS, type PlayerNote } from "../../records/playerRecords";

export interface PlayerNoteEditorProps {
  player: string;
  note: PlayerNote | null;
  save: (text: string) => Promise<unknown>;
}

function writtenWhen(updatedAt: string): string {
  const moment = Date.parse(updatedAt);
  if (Number.isNaN(moment)) return updatedAt;
  return dateFormatter({ day: "numeric", month: "short", year: "numeric", hour: "numeric", minute: "2-digit" }).format(moment);
}

export function PlayerNoteEditor({ player, note, save }: PlayerNoteEditorProps) {
  const stored = note?.note ?? "";
  const [text, setText] = useState(stored);
  const [saving, setSaving] = useState(false);
  const [failed, setFailed] = useState(false);
  const [saved, setSaved] = useState(false);

  useEffect(() => {
    setText(stored);
    setFailed(false);
  }, [player, stored]);
  useEffect(() => {
    if (!saved) return;
    const timer = setTimeout(() => setSaved(false), SAVED_SHOWN_MS);
    return () => clearTimeout(timer);
  }, [saved]);

  const keep = (value: string) => {
    setSaving(true);
    setFailed(false);
    save(value).then(
      () => {
        setSaving(false);
        setSaved(true);
      },
      () => {
        setSaving(false);
        setFailed(true);
      },
    );
  };
  const changed = text.trim() !== stored.trim();
  const status = failed
    ? t("The note could not be saved. Try again.")
    : saved
      ? t("Saved")
      : note !== null
        ? t("Written {{when}}", { when: writtenWhen(note.updatedAt) })
        : `${text.length}/${LONGEST_NOTE}`;

  return (
    <div className="flex flex-col gap-2" data-note-editor>
      <label className="flex flex-col gap-1.5 text-xs text-text-muted">
        {t("Your own words about {{player}}: how they play, what to watch for. Shown here, in the replayer and, to read only, over a live table.", { player })}
        <textarea
          rows={5}
          maxLength={LONGEST_NOTE}
          value={text}
          placeholder={t("e.g. 3-bets light from the button, folds to a 4-bet. Calls down with any pair.")}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && (event.metaKey || event.ctrlKey) && changed && !saving) {
              event.preventDefault();
              keep(text);
            }
          }}
          className="resize-y rounded-lg border border-border bg-surface px-2.5 py-2 text-sm text-text focus:outline-2 focus:outline-accent"
        />
      </label>
      <div className="flex items-center gap-2">
        <Button size="sm" disabled={!changed || saving} onClick={() => keep(text)}>
          {saving && <Icon name="loader-circle" size={14} className="animate-spin" />}
          {saving ? t("Saving…") : t("Save note")}
        </Button>
        {note !== null && (
          <Button size="sm" variant="ghost" disabled={saving} onClick={() => keep("")}>
            {t("Clear")}
          </Button>
        )}
        <span className={failed ? "text-xs text-negative" : "text-xs text-text-muted"} aria-live="polite">
          {status}
        </span>
      </div>
    </div>
  );
}
