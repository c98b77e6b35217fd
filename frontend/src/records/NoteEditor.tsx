// The user's note on one player, kept as the user types. Made anew for each
// player, so text being edited never passes from one player to another.
import { useEffect, useRef, useState } from "react";
import { formatNumber } from "../frame/format";
import { formatRelativeTime, formatShortDate } from "../frame/format/times";
import { t } from "../frame/i18n/strings";
import { dateFormatter } from "../frame/time/dates";
import { Button } from "../ui/Button";
import { cx } from "../ui/classes";
import { Dialog, DialogFooter } from "../ui/Dialog";
import { Icon } from "../ui/Icon";
import { IconButton } from "../ui/IconButton";
import { NoteAutosave, type AutosaveState } from "./noteAutosave";
import { LONGEST_NOTE, NOTE_SAVE_DELAY_MS, SAVED_SHOWN_MS, withTodayLine, type PlayerName, type PlayerNote } from "./playerRecords";

export interface NoteEditorProps {
  player: PlayerName;
  note: PlayerNote | null;
  save: (player: PlayerName, text: string) => Promise<unknown>;
  className?: string;
}

const onMac = typeof navigator !== "undefined" && /Mac/.test(navigator.platform);

function editedTip(updatedAt: string): string {
  const moment = Date.parse(updatedAt);
  if (Number.isNaN(moment)) return updatedAt;
  return dateFormatter({ day: "numeric", month: "short", year: "numeric", hour: "numeric", minute: "2-digit" }).format(moment);
}

export function NoteEditor({ player, note, save, className }: NoteEditorProps) {
  const [text, setText] = useState(note?.note ?? "");
  const [state, setState] = useState<AutosaveState>("kept");
  const [deleting, setDeleting] = useState(false);
  const field = useRef<HTMLTextAreaElement>(null);
  const autosave = useRef<NoteAutosave | null>(null);
  const saveRef = useRef(save);
  saveRef.current = save;
  autosave.current ??= new NoteAutosave({
    kept: note?.note ?? "",
    save: (sent) => saveRef.current(player, sent),
    delayMs: NOTE_SAVE_DELAY_MS,
    savedShownMs: SAVED_SHOWN_MS,
    onState: setState,
  });
  useEffect(() => {
    const keeper = autosave.current;
    return () => keeper?.end();
  }, []);
  const stored = note?.note ?? "";
  useEffect(() => {
    const taken = autosave.current?.stored(stored);
    if (taken !== null && taken !== undefined) setText(taken);
  }, [stored]);

  const change = (next: string) => {
    setText(next);
    autosave.current?.change(next);
  };
  const today = () => {
    const next = withTodayLine(text, formatShortDate(Date.now()));
    change(next);
    requestAnimationFrame(() => {
      const element = field.current;
      if (element === null) return;
      element.focus();
      element.setSelectionRange(next.length, next.length);
    });
  };
  const removeNote = () => {
    setDeleting(false);
    change("");
    autosave.current?.flush();
  };

  return (
    <section className={cx("flex min-h-72 flex-col gap-2", className)} data-testid="note-editor">
      <div className="flex items-center gap-2">
        <Icon name="sticky-note" size={14} className="text-text-muted" />
        <h3 className="text-sm font-semibold">{t("Your note")}</h3>
        <NoteStatus state={state} />
        <span className="flex-1" />
        <Button variant="ghost" size="sm" title={t("Start a new line with today's date")} onClick={today}>
          {t("Today")}
        </Button>
        {(note !== null || text.trim() !== "") && <IconButton icon="trash" size="sm" label={t("Delete the note")} onClick={() => setDeleting(true)} />}
      </div>
      <textarea
        ref={field}
        value={text}
        maxLength={LONGEST_NOTE}
        spellCheck
        aria-label={t("Your note on {{player}}", { player: player.name })}
        placeholder={t("What do you want to remember about {{player}}? How they play, what to watch for… It keeps itself as you type.", { player: player.name })}
        onChange={(event) => change(event.target.value)}
        onBlur={() => autosave.current?.flush()}
        onKeyDown={(event) => {
          if ((event.metaKey || event.ctrlKey) && (event.key === "Enter" || event.key === "s" || event.key === "S")) {
            event.preventDefault();
            autosave.current?.flush();
          }
        }}
        className="min-h-48 flex-1 resize-none rounded-lg border border-border bg-surface p-3 text-sm placeholder:text-text-muted focus-visible:outline-2 focus-visible:outline-accent"
        data-testid="note-text"
      />
      <div className="flex flex-wrap items-center gap-3 text-xs text-text-muted">
        {note !== null && <span title={editedTip(note.updatedAt)}>{t("Edited {{when}}", { when: formatRelativeTime(Date.parse(note.updatedAt)) })}</span>}
        <span>{t("{{keys}} keeps it at once", { keys: onMac ? "⌘↵" : "Ctrl+↵" })}</span>
        <span className="ml-auto tabular-nums">
          {formatNumber(text.length)} / {formatNumber(LONGEST_NOTE)}
        </span>
      </div>
      {deleting && (
        <Dialog open size="sm" title={t("Delete your note on {{player}}?", { player: player.name })} onDismiss={() => setDeleting(false)}>
          <p className="text-sm text-text-muted">{t("It cannot be brought back.")}</p>
          <DialogFooter>
            <Button variant="secondary" onClick={() => setDeleting(false)}>
              {t("Cancel")}
            </Button>
            <Button variant="danger" onClick={removeNote}>
              {t("Delete")}
            </Button>
          </DialogFooter>
        </Dialog>
      )}
    </section>
  );
}

function NoteStatus({ state }: { state: AutosaveState }) {
  if (state === "saving")
    return (
      <span className="flex items-center gap-1 text-xs text-text-muted" role="status">
        <Icon name="loader-circle" size={12} className="animate-spin motion-reduce:animate-none" />
        {t("Saving…")}
      </span>
    );
  if (state === "saved")
    return (
      <span className="flex items-center gap-1 text-xs text-positive" role="status" data-testid="note-saved">
        <Icon name="check" size={12} />
        {t("Saved")}
      </span>
    );
  if (state === "failed")
    return (
      <span className="text-xs text-negative" role="status">
        {t("The note could not be saved. Try again.")}
      </span>
    );
  if (state === "dirty")
    return (
      <span className="flex items-center gap-1 text-xs text-text-muted" role="status">
        <span className="size-1.5 rounded-full bg-amber-500" />
        {t("Unsaved changes")}
      </span>
    );
  return null;
}
