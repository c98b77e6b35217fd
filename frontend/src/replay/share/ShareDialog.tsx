// The replayer's share dialog: the hand as plain text and as the hand history
// its site wrote, each to copy or to save. One action at a time; each section
// shows how its last action went for 2.5 s. Winamax's rules keep its hands'
// texts inside the application.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { logWarning } from "../../frame/log";
import { handFileName, handHistoryFileName, writeHandHistory } from "../../frame/export/handHistory";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import type { ReplayHand } from "../model/hand";
import { siteName } from "../window/handTexts";
import { handAsText } from "./handAsText";
import { handJsonOf, type ShareOperations } from "./shareOperations";

const NOTE_MS = 2500;
const WINAMAX_BLOCKED = translatable("Winamax’s rules allow no sharing of its hands with anyone, a coach included.");

type Section = "text" | "history";
type Note = { tone: "done" | "problem"; text: string };

export interface ShareDialogProps {
  open: boolean;
  hand: ReplayHand;
  share: ShareOperations;
  onClose: () => void;
}

function SectionBox({ title, hint, blocked, note, children }: { title: string; hint: string; blocked: boolean; note: Note | undefined; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-2 rounded-xl border border-border p-3" data-share-section={title}>
      <h3 className="text-sm font-semibold">{title}</h3>
      <p className="text-xs text-text-muted">{hint}</p>
      {blocked && <p className="text-xs text-negative">{t(WINAMAX_BLOCKED)}</p>}
      {children}
      {note !== undefined && (
        <p className={note.tone === "done" ? "text-xs text-positive" : "text-xs text-negative"} role="status">
          {note.text}
        </p>
      )}
    </section>
  );
}

export function ShareDialog({ open, hand, share, onClose }: ShareDialogProps) {
  const blocked = hand.site === "winamax";
  const text = blocked ? "" : handAsText(hand);
  const [history, setHistory] = useState(() => (blocked ? "" : writeHandHistory(handJsonOf(hand))));
  const [busy, setBusy] = useState(false);
  const [notes, setNotes] = useState<Partial<Record<Section, Note>>>({});
  const clearing = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    if (!open || blocked) return;
    let dropped = false;
    share.handHistory(hand).then(
      (stored) => !dropped && setHistory(stored),
      (error: unknown) => logWarning("Could not read the hand history", error),
    );
    return () => {
      dropped = true;
    };
  }, [open, blocked, hand, share]);
  useEffect(() => () => {
    if (clearing.current !== null) clearTimeout(clearing.current);
  }, []);

  const note = (section: Section, value: Note | null) => {
    setNotes((all) => {
      const next = { ...all };
      if (value === null) delete next[section];
      else next[section] = value;
      return next;
    });
    if (clearing.current !== null) clearTimeout(clearing.current);
    clearing.current = setTimeout(() => setNotes({}), NOTE_MS);
  };

  // Runs one action: its success text when it answers true; when false, the
  // failure text of a copy and nothing for a save (a cancelled save dialog).
  const run = (section: Section, action: () => Promise<boolean>, done: string, problem: string, copy: boolean) => {
    setBusy(true);
    action().then(
      (ok) => {
        setBusy(false);
        if (ok) note(section, { tone: "done", text: done });
        else if (copy) note(section, { tone: "problem", text: problem });
      },
      (error: unknown) => {
        setBusy(false);
        logWarning("Could not share the hand", error);
        note(section, { tone: "problem", text: problem });
      },
    );
  };

  const blockedTitle = blocked ? t(WINAMAX_BLOCKED) : undefined;
  return (
    <Dialog open={open} title={t("Share this hand")} size="md" onDismiss={onClose} closeButton>
      <div className="flex flex-col gap-3" data-share-dialog>
        <SectionBox title={t("As text")} hint={t("The seats, then each street with its cards, pot and actions: for a forum post or a chat.")} blocked={blocked} note={notes.text}>
          {!blocked && <pre className="max-h-40 overflow-auto rounded-lg bg-contrast/5 p-2 text-xs whitespace-pre-wrap" data-share-text>{text}</pre>}
          <div className="flex flex-wrap gap-2">
            <Button size="sm" variant="secondary" disabled={busy || blocked} title={blockedTitle} onClick={() => run("text", () => share.copyText(text), t("Copied"), t("Could not copy here: save it instead"), true)}>
              {t("Copy text")}
            </Button>
            <Button size="sm" variant="secondary" disabled={busy || blocked} title={blockedTitle} onClick={() => run("text", () => share.saveFile(handFileName(hand.id, "txt"), text, "text/plain"), t("Saved"), t("Could not save the file"), false)}>
              {t("Save as text…")}
            </Button>
          </div>
        </SectionBox>
        <SectionBox
          title={t("As a hand history")}
          hint={t("The hand as {{site}} wrote it: a .txt file that Tarsk HUD, other trackers and replayers open. For a coach, or to keep.", { site: siteName(hand) })}
          blocked={blocked}
          note={notes.history}
        >
          <div className="flex flex-wrap gap-2">
            <Button size="sm" variant="secondary" disabled={busy || blocked} title={blockedTitle} onClick={() => run("history", () => share.copyText(history), t("Copied"), t("Could not copy here: save it instead"), true)}>
              {t("Copy hand history")}
            </Button>
            <Button size="sm" variant="secondary" disabled={busy || blocked} title={blockedTitle} onClick={() => run("history", () => share.saveFile(handHistoryFileName(hand.id), history, "text/plain"), t("Saved"), t("Could not save the file"), false)}>
              {t("Save hand history…")}
            </Button>
          </div>
        </SectionBox>
      </div>
      <DialogFooter>
        <Button onClick={onClose}>{t("Done")}</Button>
      </DialogFooter>
    </Dialog>
  );
}
