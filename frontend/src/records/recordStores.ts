// The window's labels and notes, read from the back end and kept current by the
// events every change sends. Each store is held once per window, so every
// component that shows labels or notes sees the same copy, and a page shown
// again starts from what was last read.
import { useCallback, useEffect, useState } from "react";
import { inDesktopShell } from "../frame/commands";
import { listenAll, type Unlisten } from "../frame/events";
import { logError } from "../frame/log";
import { dataStore } from "../frame/stores/stores";
import { useWatched, Watched } from "../frame/stores/watched";
import { playerKey, type PlayerLabels, type PlayerName, type PlayerNote, type PlayerNotes } from "./playerRecords";
import { recordsService } from "./recordsService";

const LABELS_CHANGED = "player-labels:changed";
const NOTES_CHANGED = "player-notes:changed";

const records = dataStore.part("labels and notes", () => ({
  labels: new Watched<PlayerLabels | null>(null),
  notes: new Watched<PlayerNotes | null>(null),
  /** The notes follow every change, once read with keepCurrent. */
  keptCurrent: false,
  firstRead: null as Promise<void> | null,
}));

export interface LabelActions {
  setLabel: (player: PlayerName, id: number | null) => Promise<void>;
  saveColor: (id: number | null, name: string, color: string) => Promise<void>;
  deleteColor: (id: number) => Promise<void>;
}

const labelActions: LabelActions = {
  setLabel: (player, id) => recordsService.setPlayerLabel(player, id).then((labels) => records.labels.set(labels)),
  saveColor: (id, name, color) => recordsService.saveLabelColor(id, name, color).then((labels) => records.labels.set(labels)),
  deleteColor: (id) => recordsService.deleteLabelColor(id).then((labels) => records.labels.set(labels)),
};

/** The labels (null until first read) and their actions; read each time the store is enabled and on every change. */
export function useLabels(enabled = true): { labels: PlayerLabels | null; actions: LabelActions } {
  const labels = useWatched(records.labels);
  const [revision, setRevision] = useState(0);
  useEffect(() => {
    if (!enabled) return;
    let gone = false;
    recordsService.readLabels().then(
      (answer) => {
        if (!gone) records.labels.set(answer);
      },
      (error: unknown) => {
        logError("Could not read the labels", error);
        if (!gone) records.labels.set({ colors: [], players: {} });
      },
    );
    return () => {
      gone = true;
    };
  }, [enabled, revision]);
  useEffect(() => {
    if (!enabled || !inDesktopShell()) return;
    let gone = false;
    let stop: Unlisten | null = null;
    listenAll(LABELS_CHANGED, () => setRevision((count) => count + 1)).then(
      (unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      },
      (error: unknown) => logError("Could not listen for changed labels", error),
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [enabled]);
  return { labels, actions: labelActions };
}

function readNotesAgain() {
  recordsService.readNotes().then(
    (notes) => records.notes.set(notes),
    (error: unknown) => logError("Could not read the notes again", error),
  );
}

// Once read with keepCurrent, the notes follow every change for as long as the window lives.
function keepNotesCurrent() {
  if (records.keptCurrent || !inDesktopShell()) return;
  records.keptCurrent = true;
  listenAll(NOTES_CHANGED, readNotesAgain).catch((error: unknown) => {
    records.keptCurrent = false;
    logError("Could not listen for changed notes", error);
  });
}

function readNotesOnce(): Promise<void> {
  records.firstRead ??= recordsService.readNotes().then(
    (notes) => records.notes.set(notes),
    (error: unknown) => {
      logError("Could not read the notes", error);
      records.notes.set({});
    },
  );
  return records.firstRead;
}

/** The notes (null until first read) and how to save one. */
export function usePlayerNotes(
  enabled = true,
  { keepCurrent = false }: { keepCurrent?: boolean } = {},
): { notes: PlayerNotes | null; save: (player: PlayerName, text: string) => Promise<PlayerNote | null> } {
  const notes = useWatched(records.notes);
  useEffect(() => {
    if (!enabled) return;
    void readNotesOnce().then(() => {
      if (keepCurrent) keepNotesCurrent();
    });
  }, [enabled, keepCurrent]);
  useEffect(() => {
    if (!enabled || keepCurrent || !inDesktopShell()) return;
    let gone = false;
    let stop: Unlisten | null = null;
    listenAll(NOTES_CHANGED, readNotesAgain).then(
      (unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      },
      (error: unknown) => logError("Could not listen for changed notes", error),
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [enabled, keepCurrent]);
  const save = useCallback(
    (player: PlayerName, text: string) =>
      recordsService.setPlayerNote(player, text).then((note) => {
        const key = playerKey(player.site, player.name);
        const next = { ...(records.notes.get() ?? {}) };
        if (note === null) delete next[key];
        else next[key] = note;
        records.notes.set(next);
        return note;
      }),
    [],
  );
  return { notes, save };
}
