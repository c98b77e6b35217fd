// The window's labels and notes, read from the back end and kept current by the
// events every change sends. Each store is held once per window, so every
// component that shows labels or notes sees the same copy, and a page shown
// again starts from what was last read.
import { useCallback, useEffect, useState, useSyncExternalStore } from "react";
import { inDesktopShell } from "../frame/commands";
import { listenAll, type Unlisten } from "../frame/events";
import { logError } from "../frame/log";
import { playerKey, recordsService, type PlayerLabels, type PlayerName, type PlayerNote, type PlayerNotes } from "./playerRecords";

const LABELS_CHANGED = "player-labels:changed";
const NOTES_CHANGED = "player-notes:changed";

// A value many components watch.
class Shared<T> {
  private listeners = new Set<() => void>();
  constructor(public value: T) {}
  set(value: T) {
    this.value = value;
    for (const listener of this.listeners) listener();
  }
  subscribe = (listener: () => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };
}

const labelsHeld = new Shared<PlayerLabels | null>(null);
const notesHeld = new Shared<PlayerNotes | null>(null);

export interface LabelActions {
  setLabel: (player: PlayerName, id: number | null) => Promise<void>;
  saveColor: (id: number | null, name: string, color: string) => Promise<void>;
  deleteColor: (id: number) => Promise<void>;
}

const labelActions: LabelActions = {
  setLabel: (player, id) => recordsService.setPlayerLabel(player, id).then((labels) => labelsHeld.set(labels)),
  saveColor: (id, name, color) => recordsService.saveLabelColor(id, name, color).then((labels) => labelsHeld.set(labels)),
  deleteColor: (id) => recordsService.deleteLabelColor(id).then((labels) => labelsHeld.set(labels)),
};

/** The labels (null until first read) and their actions; read each time the store is enabled and on every change. */
export function useLabels(enabled = true): { labels: PlayerLabels | null; actions: LabelActions } {
  const labels = useSyncExternalStore(labelsHeld.subscribe, () => labelsHeld.value);
  const [revision, setRevision] = useState(0);
  useEffect(() => {
    if (!enabled) return;
    let gone = false;
    recordsService.readLabels().then(
      (answer) => {
        if (!gone) labelsHeld.set(answer);
      },
      (error: unknown) => {
        logError("Could not read the labels", error);
        if (!gone) labelsHeld.set({ colors: [], players: {} });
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

let keptCurrent = false;
let firstRead: Promise<void> | null = null;

function readNotesAgain() {
  recordsService.readNotes().then(
    (notes) => notesHeld.set(notes),
    (error: unknown) => logError("Could not read the notes again", error),
  );
}

// Once read with keepCurrent, the notes follow every change for as long as the window lives.
function keepNotesCurrent() {
  if (keptCurrent || !inDesktopShell()) return;
  keptCurrent = true;
  listenAll(NOTES_CHANGED, readNotesAgain).catch((error: unknown) => {
    keptCurrent = false;
    logError("Could not listen for changed notes", error);
  });
}

function readNotesOnce(): Promise<void> {
  firstRead ??= recordsService.readNotes().then(
    (notes) => notesHeld.set(notes),
    (error: unknown) => {
      logError("Could not read the notes", error);
      notesHeld.set({});
    },
  );
  return firstRead;
}

/** The notes (null until first read) and how to save one. */
export function usePlayerNotes(
  enabled = true,
  { keepCurrent = false }: { keepCurrent?: boolean } = {},
): { notes: PlayerNotes | null; save: (player: PlayerName, text: string) => Promise<PlayerNote | null> } {
  const notes = useSyncExternalStore(notesHeld.subscribe, () => notesHeld.value);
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
        const next = { ...(notesHeld.value ?? {}) };
        if (note === null) delete next[key];
        else next[key] = note;
        notesHeld.set(next);
        return note;
      }),
    [],
  );
  return { notes, save };
}
