// The replayer's share dialog: the hand as plain text and as the hand history
// its site wrote, each to copy or to save; the table as a picture; and the
// hand played from the deal as a video. One action at a time; each section
// shows how its last action went for 2.5 s. Winamax's rules keep its hands'
// texts and videos inside the application; only its pictures may leave.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { logWarning } from "../../frame/log";
import { handFileName, handHistoryFileName, writeHandHistory } from "../../frame/export/handHistory";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import type { ReplayHand } from "../model/hand";
import { siteName } from "../window/handTexts";
import { CAPTION_HEIGHT_PX, PLAY_THROUGH_SLACK_MS, boxOf, drawnPicture, durationText, videoArea, videoCaption, waitForPaint, withTimeLimit } from "./capture";
import { handAsText } from "./handAsText";
import { handJsonOf, type ShareOperations } from "./shareOperations";

const NOTE_MS = 2500;
const WINAMAX_BLOCKED = translatable("Winamax’s rules allow no sharing of its hands with anyone, a coach included.");

type Section = "text" | "history" | "picture" | "video";
type Note = { tone: "done" | "problem"; text: string };

/** What the replayer hands over for a video: its play-through and how it looks while recorded. */
export interface SharePlayback {
  /** Plays the hand from the deal at `pace`; settles when it is over. */
  play: () => Promise<void>;
  /** The play-through's length at normal speed. */
  durationMs: number;
  pace: number;
  /** On: the replayer shows only the table and the timeline. */
  setRecording: (on: boolean) => void;
  timeline: () => Element | null;
}

export interface ShareDialogProps {
  open: boolean;
  hand: ReplayHand;
  share: ShareOperations;
  /** The table element, when it is on screen. */
  table?: () => HTMLElement | null;
  playback?: SharePlayback | null;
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

export function ShareDialog({ open, hand, share, table = () => null, playback = null, onClose }: ShareDialogProps) {
  const blocked = hand.site === "winamax";
  const text = blocked ? "" : handAsText(hand);
  const [history, setHistory] = useState(() => (blocked ? "" : writeHandHistory(handJsonOf(hand))));
  const [busy, setBusy] = useState(false);
  const [concealed, setConcealed] = useState(false);
  const [recording, setRecording] = useState(false);
  const [caption, setCaption] = useState<{ x: number; y: number; width: number } | null>(null);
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

  // The picture: the back end's photograph of the table while the dialog is
  // hidden, or the page's own drawing where the back end has none.
  const picture = async (destination: "clipboard" | "file"): Promise<boolean> => {
    const name = handFileName(hand.id, "png");
    const drawn = async () => (destination === "clipboard" ? share.copyImage(() => drawnPicture(table())) : share.saveFile(name, await drawnPicture(table()), "image/png"));
    const element = table();
    if (share.sharePicture === undefined || element === null) return drawn();
    const box = boxOf(element);
    setConcealed(true);
    try {
      await waitForPaint();
      const outcome = await share.sharePicture(box, destination, name);
      if (outcome === "unavailable") return drawn();
      return outcome === "done";
    } finally {
      setConcealed(false);
    }
  };

  // The video: the hand played at the recording pace while the back end
  // records the table, its caption bar photographed first.
  const video = async (): Promise<boolean> => {
    const element = table();
    if (playback === null || share.startVideo === undefined || share.finishVideo === undefined || element === null) return false;
    setConcealed(true);
    playback.setRecording(true);
    setRecording(true);
    window.getSelection()?.removeAllRanges();
    try {
      await waitForPaint();
      await waitForPaint();
      const area = videoArea(element, playback.timeline());
      if (share.takeVideoHeader !== undefined) {
        setCaption({ x: area.x, y: area.y, width: area.width });
        await waitForPaint();
        await share.takeVideoHeader({ x: area.x, y: area.y, width: area.width, height: CAPTION_HEIGHT_PX });
        setCaption(null);
        await waitForPaint();
      }
      if ((await share.startVideo(area, playback.pace)) !== "done") throw new Error("The table cannot be recorded here");
      try {
        await withTimeLimit(playback.play(), playback.durationMs / playback.pace + PLAY_THROUGH_SLACK_MS, "The play-through");
      } catch (error) {
        await share.finishVideo(null).catch(() => "cancelled");
        throw error;
      }
      return (await share.finishVideo(handFileName(hand.id, "mp4"))) === "done";
    } finally {
      setCaption(null);
      playback.setRecording(false);
      setRecording(false);
      setConcealed(false);
    }
  };

  const videoOffered = playback !== null && share.startVideo !== undefined && share.finishVideo !== undefined;
  const blockedTitle = blocked ? t(WINAMAX_BLOCKED) : undefined;
  return (
    <>
    {caption !== null && (
      <div
        className="fixed z-[60] flex items-center overflow-hidden bg-app px-3 text-sm font-bold whitespace-nowrap text-text"
        style={{ left: caption.x, top: caption.y, width: caption.width, height: CAPTION_HEIGHT_PX }}
        data-video-caption
      >
        {videoCaption(hand)}
      </div>
    )}
    <Dialog open={open} title={t("Share this hand")} size="md" onDismiss={onClose} closeButton concealed={concealed}>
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
        <SectionBox title={t("As a picture")} hint={t("The table as it is now, at this step, with the cards and the stacks. Step to the moment you want first.")} blocked={false} note={notes.picture}>
          <div className="flex flex-wrap gap-2">
            <Button size="sm" variant="secondary" disabled={busy} onClick={() => run("picture", () => picture("clipboard"), t("Copied"), t("Pictures cannot be copied here: save it instead"), true)}>
              {t("Copy picture")}
            </Button>
            <Button size="sm" variant="secondary" disabled={busy} onClick={() => run("picture", () => picture("file"), t("Saved"), t("Could not make the picture"), false)}>
              {t("Save as PNG…")}
            </Button>
          </div>
        </SectionBox>
        {videoOffered && playback !== null && (
          <SectionBox
            title={t("As a video")}
            hint={t("The hand played from the deal to the end at the speed set, about {{duration}}, recorded as it plays: an MP4 for a chat. The window stays in front meanwhile: leave it in sight until you are asked where to save.", { duration: durationText(playback.durationMs) })}
            blocked={blocked}
            note={notes.video}
          >
            <div className="flex flex-wrap gap-2">
              <Button size="sm" variant="secondary" disabled={busy || blocked} title={blockedTitle} onClick={() => run("video", video, t("Saved"), t("The video stopped: keep this window in sight while it records, then try again"), false)}>
                {recording ? t("Recording…") : t("Save as MP4…")}
              </Button>
            </div>
          </SectionBox>
        )}
      </div>
      <DialogFooter>
        <Button onClick={onClose}>{t("Done")}</Button>
      </DialogFooter>
    </Dialog>
    </>
  );
}
