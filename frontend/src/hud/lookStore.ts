// The HUD look a window edits: shown at once, saved 300 ms after the last
// change, and replaced when another window saves a change (the "hud" window
// only while nothing of its own waits to be sent). The main window keeps one
// for all its pages; the statistics and player pages read the user's colour
// thresholds from it.
import { useEffect, useSyncExternalStore } from "react";
import { getSettings, listenHudSettings, updateSettings } from "../frame/settings";
import { logError } from "../frame/log";
import { dataStore } from "../frame/stores/stores";
import { readHudLook, type HudLook } from "./look";

const SAVE_DELAY_MS = 300;

export interface LookStore {
  get(): HudLook;
  /** Shows the change at once and saves it after the delay. */
  change(next: HudLook): void;
  /** A look saved elsewhere; taken unless `onlyWhenIdle` and a change of ours waits. */
  replace(stored: unknown, onlyWhenIdle: boolean): void;
  /** Sends a waiting change now. */
  flush(): Promise<void>;
  pending(): boolean;
  subscribe(listener: () => void): () => void;
}

export function createLookStore(initial: unknown, save: (look: HudLook) => Promise<unknown>, delay = SAVE_DELAY_MS): LookStore {
  let look = readHudLook(initial);
  let timer: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<() => void>();
  const tell = () => {
    for (const listener of listeners) listener();
  };
  const send = () => {
    timer = null;
    return save(look).catch((error: unknown) => logError("Could not save the HUD settings", error));
  };
  return {
    get: () => look,
    change(next) {
      look = next;
      tell();
      if (timer !== null) clearTimeout(timer);
      timer = setTimeout(() => void send(), delay);
    },
    replace(stored, onlyWhenIdle) {
      if (onlyWhenIdle && timer !== null) return;
      look = readHudLook(stored);
      tell();
    },
    async flush() {
      if (timer === null) return;
      clearTimeout(timer);
      await send();
    },
    pending: () => timer !== null,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

const saveHud = (look: HudLook) => updateSettings({ hud: look });

const main = dataStore.part("main window's HUD look", () => ({
  store: null as LookStore | null,
  loaded: false,
}));

/** The main window's look, shared by its pages. */
function mainLookStore(): LookStore {
  if (main.store === null) {
    const store = createLookStore(null, saveHud);
    main.store = store;
    getSettings().then(
      (settings) => {
        if (!main.loaded && !store.pending()) store.replace(settings.hud, true);
        main.loaded = true;
      },
      (error: unknown) => logError("Could not load settings", error),
    );
    listenHudSettings((hud) => store.replace(hud, false)).catch((error: unknown) => logError("Could not listen for the HUD settings", error));
  }
  return main.store;
}

/** Follows a store's look. */
export function useLookStore(store: LookStore): [HudLook, (next: HudLook) => void] {
  const look = useSyncExternalStore(store.subscribe, store.get, store.get);
  return [look, store.change];
}

/** The main window's look and its change; the look the statistics pages read the user's thresholds from. */
export function useHudLook(): [HudLook, (next: HudLook) => void] {
  return useLookStore(mainLookStore());
}

/** Sends a waiting change when the page goes away. */
export function useFlushOnLeave(store: LookStore): void {
  useEffect(() => {
    const leave = () => void store.flush();
    window.addEventListener("pagehide", leave);
    return () => {
      window.removeEventListener("pagehide", leave);
      void store.flush();
    };
  }, [store]);
}
