// Installing an update from the frame: at once when no table is open, else
// after the restart question. The promise says whether the install was
// asked for (false when the user chose later) and rejects when it failed.
import { useCallback, useRef, useState, type RefObject } from "react";

export interface InstallWithQuestion {
  ask: () => Promise<boolean>;
  question: { open: boolean; onRestart: () => void; onLater: () => void };
}

/** `tablesOpen` holds the number of open tables as the overlay status poller last counted them. */
export function useInstallWithQuestion(install: () => Promise<void>, tablesOpen: RefObject<number>): InstallWithQuestion {
  const [open, setOpen] = useState(false);
  const waiting = useRef<((restart: boolean) => void) | null>(null);

  const ask = useCallback(async () => {
    if (tablesOpen.current > 0) {
      const restart = await new Promise<boolean>((answer) => {
        waiting.current = answer;
        setOpen(true);
      });
      if (!restart) return false;
    }
    await install();
    return true;
  }, [install, tablesOpen]);

  const answer = (restart: boolean) => {
    setOpen(false);
    waiting.current?.(restart);
    waiting.current = null;
  };
  return { ask, question: { open, onRestart: () => answer(true), onLater: () => answer(false) } };
}

/** The pages that stay usable while a required update waits. */
export const PAGES_WITHOUT_UPDATE: ReadonlySet<string> = new Set([
  "settings",
  "hud-layout",
  "import",
  "settings-data",
  "help",
  "ideas",
  "sites",
  "hud-customize",
]);
