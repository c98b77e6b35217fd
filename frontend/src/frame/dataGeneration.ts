// The data generation of one window: a number that rises whenever the stored
// hands change, so that every shown query asks again; the progress of a
// rebuild of the derived data, while one runs; and why the last rebuild
// stopped, when it failed. All live as long as the page.
import { inDesktopShell } from "./bridge";
import { listenAll } from "./events";
import { logError } from "./log";
import { dataStore } from "./stores/stores";
import { useWatched, Watched } from "./stores/watched";

/** {done, total} of a rebuild under way. */
export interface RebuildingProgress {
  done: number;
  total: number;
}

const HANDS_CHANGED = "hands:changed";
const DATA_REBUILDING = "data:rebuilding";
const REBUILD_FAILED = "data:rebuild-failed";

const data = dataStore.part("data generation", () => ({
  generation: new Watched(0),
  rebuilding: new Watched<RebuildingProgress | null>(null),
  rebuildFailure: new Watched<string | null>(null),
  listening: false,
}));

/** The current data generation. */
export function dataGeneration(): number {
  return data.generation.get();
}

/** Raises the data generation and tells every subscriber. */
export function bumpDataGeneration(): void {
  data.generation.set(data.generation.get() + 1);
}

/** The rebuild under way, or null. */
export function rebuildingProgress(): RebuildingProgress | null {
  return data.rebuilding.get();
}

/**
 * Follows the back end's data events for the life of the page: a change of the
 * hands ends any rebuild notice and raises the generation; rebuild progress is
 * kept until done equals total; a rebuild that failed ends its progress, and
 * its cause is kept until the next rebuild shows progress. Does nothing
 * outside the desktop shell.
 */
export function listenForDataChanges(): void {
  if (!inDesktopShell() || data.listening) return;
  data.listening = true;
  listenAll(HANDS_CHANGED, () => {
    data.rebuilding.set(null);
    bumpDataGeneration();
  }).catch((error: unknown) => logError("Could not listen for the hands changing", error));
  listenAll(DATA_REBUILDING, (payload) => {
    data.rebuildFailure.set(null);
    data.rebuilding.set(readProgress(payload));
  }).catch((error: unknown) =>
    logError("Could not listen for the data being made again", error),
  );
  listenAll(REBUILD_FAILED, ({ cause }) => {
    data.rebuilding.set(null);
    data.rebuildFailure.set(cause);
  }).catch((error: unknown) => logError("Could not listen for the data failing to be made again", error));
}

/** The data generation, redrawing the caller when it rises. */
export function useDataGeneration(): number {
  return useWatched(data.generation);
}

/** The rebuild under way, redrawing the caller when it changes. */
export function useRebuilding(): RebuildingProgress | null {
  return useWatched(data.rebuilding);
}

/** Why the last rebuild stopped, or null; redraws the caller when it changes. */
export function useRebuildFailure(): string | null {
  return useWatched(data.rebuildFailure);
}

/** The rebuild under way, or none once it is done. */
function readProgress({ done, total }: RebuildingProgress): RebuildingProgress | null {
  return done === total ? null : { done, total };
}
