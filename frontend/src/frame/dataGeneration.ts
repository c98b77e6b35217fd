// The data generation of one window: a number that rises whenever the stored
// hands change, so that every shown query asks again; and the progress of a
// rebuild of the derived data, while one runs. Both live as long as the page.
import { useSyncExternalStore } from "react";
import { inDesktopShell } from "./bridge";
import { listenAll } from "./events";
import { logError } from "./log";

/** {done, total} of a rebuild under way. */
export interface RebuildingProgress {
  done: number;
  total: number;
}

const HANDS_CHANGED = "hands:changed";
const DATA_REBUILDING = "data:rebuilding";

let generation = 0;
let rebuilding: RebuildingProgress | null = null;
let listening = false;
const generationSubscribers = new Set<() => void>();
const rebuildingSubscribers = new Set<() => void>();

/** The current data generation. */
export function dataGeneration(): number {
  return generation;
}

/** Raises the data generation and tells every subscriber. */
export function bumpDataGeneration(): void {
  generation += 1;
  tell(generationSubscribers);
}

/** The rebuild under way, or null. */
export function rebuildingProgress(): RebuildingProgress | null {
  return rebuilding;
}

/**
 * Follows the back end's data events for the life of the page: a change of the
 * hands ends any rebuild notice and raises the generation; rebuild progress is
 * kept until done equals total. Does nothing outside the desktop shell.
 */
export function listenForDataChanges(): void {
  if (!inDesktopShell() || listening) return;
  listening = true;
  listenAll(HANDS_CHANGED, () => {
    setRebuilding(null);
    bumpDataGeneration();
  }).catch((error: unknown) => logError("Could not listen for the hands changing", error));
  listenAll(DATA_REBUILDING, (payload) => {
    setRebuilding(readProgress(payload));
  }).catch((error: unknown) =>
    logError("Could not listen for the data being made again", error),
  );
}

/** The data generation, redrawing the caller when it rises. */
export function useDataGeneration(): number {
  return useSyncExternalStore(subscribeGeneration, dataGeneration);
}

/** The rebuild under way, redrawing the caller when it changes. */
export function useRebuilding(): RebuildingProgress | null {
  return useSyncExternalStore(subscribeRebuilding, rebuildingProgress);
}

function readProgress(payload: unknown): RebuildingProgress | null {
  if (typeof payload !== "object" || payload === null) return null;
  const { done, total } = payload as Partial<RebuildingProgress>;
  if (typeof done !== "number" || typeof total !== "number") return null;
  return done === total ? null : { done, total };
}

function setRebuilding(progress: RebuildingProgress | null): void {
  rebuilding = progress;
  tell(rebuildingSubscribers);
}

function tell(subscribers: Set<() => void>): void {
  for (const subscriber of [...subscribers]) subscriber();
}

function subscribeTo(set: Set<() => void>): (onChange: () => void) => () => void {
  return (onChange) => {
    set.add(onChange);
    return () => set.delete(onChange);
  };
}

const subscribeGeneration = subscribeTo(generationSubscribers);
const subscribeRebuilding = subscribeTo(rebuildingSubscribers);
