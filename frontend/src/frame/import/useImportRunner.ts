// The main window's import runner: one import at a time, whichever page
// started it, with its progress, its report or failure, and the files dragged
// over the window. Files dropped on any page open the Import hands page and
// are imported.
import { useCallback, useEffect, useRef, useState } from "react";
import { inDesktopShell } from "../commands";
import { listenAll, listenHere, type Unlisten } from "../events";
import { logError } from "../log";
import type { SiteId } from "../settings";
import { importableCount } from "./importable";
import { cancelImport, importHands, pickHandHistories, type ImportProgress, type ImportReport } from "./importCommands";

export type ImportRun = { kind: "idle" } | { kind: "running"; progress: ImportProgress | null; cancelling: boolean };

/** Files over the window: how many can be imported, or null while their paths are not known. */
export type Dragging = { importable: number | null } | null;

export interface ImportRunner {
  run: ImportRun;
  dragging: Dragging;
  report: ImportReport | null;
  failure: string | null;
  /** Raised after every import, to read again what depends on the stored hands. */
  finished: number;
  start: (paths: string[]) => void;
  pick: (folders: boolean) => void;
  again: () => void;
  cancel: () => void;
  dismiss: () => void;
  /** Adds the name as the user's own on every site listed for it, then imports the same paths again. */
  confirmAccount: (name: string, sites: readonly SiteId[], add: (name: string, own: boolean, site: SiteId | null) => Promise<void>) => Promise<void>;
}

const NOT_A_TEXT = "The import could not run.";

/** The runner; `showImportPage` is called when dropped files start an import. */
export function useImportRunner(showImportPage: () => void): ImportRunner {
  const [run, setRun] = useState<ImportRun>({ kind: "idle" });
  const [dragging, setDragging] = useState<Dragging>(null);
  const [report, setReport] = useState<ImportReport | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const [finished, setFinished] = useState(0);
  const running = useRef(false);
  const lastPaths = useRef<string[]>([]);

  const start = useCallback((paths: string[]) => {
    if (running.current || paths.length === 0) return;
    running.current = true;
    lastPaths.current = paths;
    setReport(null);
    setFailure(null);
    setRun({ kind: "running", progress: null, cancelling: false });
    void (async () => {
      let stop: Unlisten = () => {};
      try {
        stop = await listenAll("import-progress", (payload) => {
          setRun((now) => (now.kind === "running" ? { ...now, progress: payload } : now));
        });
      } catch (error) {
        logError("Could not listen for the import's progress", error);
      }
      try {
        setReport(await importHands(paths));
      } catch (error) {
        logError("Import failed", error);
        setFailure(typeof error === "string" ? error : NOT_A_TEXT);
      } finally {
        stop();
        running.current = false;
        setRun({ kind: "idle" });
        setFinished((count) => count + 1);
      }
    })();
  }, []);

  const pick = useCallback(
    (folders: boolean) => {
      if (running.current) return;
      pickHandHistories(folders).then(
        (paths) => {
          if (paths !== null) start(paths);
        },
        (error: unknown) => logError("Could not open the file picker", error),
      );
    },
    [start],
  );

  const again = useCallback(() => start(lastPaths.current), [start]);

  const cancel = useCallback(() => {
    setRun((now) => (now.kind === "running" ? { ...now, cancelling: true } : now));
    cancelImport().catch((error: unknown) => logError("Could not stop the import", error));
  }, []);

  const dismiss = useCallback(() => {
    setReport(null);
    setFailure(null);
  }, []);

  const confirmAccount = useCallback(
    async (name: string, sites: readonly SiteId[], add: (name: string, own: boolean, site: SiteId | null) => Promise<void>) => {
      if (sites.length === 0) await add(name, true, null);
      for (const site of sites) await add(name, true, site);
      start(lastPaths.current);
    },
    [start],
  );

  const drop = useCallback(
    (paths: string[]) => {
      setDragging(null);
      if (running.current || paths.length === 0) return;
      showImportPage();
      start(paths);
    },
    [showImportPage, start],
  );
  useFileDrags(setDragging, drop);

  return { run, dragging, report, failure, finished, start, pick, again, cancel, dismiss, confirmAccount };
}

// In the desktop shell the drags come from the shell's "drag-drop" events of
// this window; in a browser from the page's own drag events, which give file
// names only.
function useFileDrags(setDragging: (dragging: Dragging) => void, drop: (paths: string[]) => void): void {
  const latestDrop = useRef(drop);
  useEffect(() => {
    latestDrop.current = drop;
  });
  useEffect(() => {
    if (inDesktopShell()) {
      let gone = false;
      let stop: Unlisten | null = null;
      listenHere("drag-drop", (payload) => {
        if (payload.kind === "enter") setDragging({ importable: payload.paths.length === 0 ? null : importableCount(payload.paths) });
        else if (payload.kind === "leave") setDragging(null);
        else latestDrop.current(payload.paths);
      }).then(
        (unlisten) => {
          if (gone) unlisten();
          else stop = unlisten;
        },
        (error: unknown) => logError("Could not listen for dropped files", error),
      );
      return () => {
        gone = true;
        stop?.();
      };
    }
    let depth = 0;
    const hasFiles = (event: DragEvent) => event.dataTransfer?.types.includes("Files") ?? false;
    const names = (event: DragEvent) => Array.from(event.dataTransfer?.files ?? []).map((file) => file.name);
    const enter = (event: DragEvent) => {
      if (!hasFiles(event)) return;
      event.preventDefault();
      depth += 1;
      const dragged = names(event);
      setDragging({ importable: dragged.length === 0 ? null : importableCount(dragged) });
    };
    const over = (event: DragEvent) => {
      if (hasFiles(event)) event.preventDefault();
    };
    const leave = (event: DragEvent) => {
      if (!hasFiles(event)) return;
      depth = Math.max(0, depth - 1);
      if (depth === 0) setDragging(null);
    };
    const dropped = (event: DragEvent) => {
      if (!hasFiles(event)) return;
      event.preventDefault();
      depth = 0;
      latestDrop.current(names(event));
    };
    window.addEventListener("dragenter", enter);
    window.addEventListener("dragover", over);
    window.addEventListener("dragleave", leave);
    window.addEventListener("drop", dropped);
    return () => {
      window.removeEventListener("dragenter", enter);
      window.removeEventListener("dragover", over);
      window.removeEventListener("dragleave", leave);
      window.removeEventListener("drop", dropped);
    };
  }, [setDragging]);
}
