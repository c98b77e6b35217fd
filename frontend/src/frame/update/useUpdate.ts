// The main window's update state: a check at once and every half hour, the
// background download of a newly found version, its progress, and the
// install. Answers that arrive late are compared with the version the last
// download was started for, so an older download never marks a newer one.
import { useCallback, useEffect, useRef, useState } from "react";
import { listenAll } from "../events";
import { logWarning } from "../log";
import { checkForUpdate, downloadUpdate, installUpdate, type UpdateInfo } from "./updateCommands";
import { progressOf, type UpdatePhase } from "./updatePhase";

export const CHECK_EVERY_MS = 1_800_000;

export interface UpdateState {
  update: UpdateInfo | null;
  phase: UpdatePhase;
  /** Looks for an update; the answer goes through the same step as the periodic check. */
  check: () => Promise<UpdateInfo | null>;
  /** Installs; rejects (and the phase becomes "failed") when the install fails. */
  install: () => Promise<void>;
}

/** The update state of the frame; used once, by the main window's frame. */
export function useUpdate(): UpdateState {
  const [update, setUpdate] = useState<UpdateInfo | null>(null);
  const [phase, setPhase] = useState<UpdatePhase>({ kind: "downloading", progress: null });
  const downloadingFor = useRef<string | null>(null);

  useEffect(() => {
    let stop: (() => void) | null = null;
    let gone = false;
    listenAll("update-progress", ({ downloaded, total }) => {
      const progress = progressOf(downloaded, total);
      setPhase((shown) => (shown.kind === "downloading" || shown.kind === "installing" ? { kind: shown.kind, progress } : shown));
    }).then(
      (unlisten) => (gone ? unlisten() : (stop = unlisten)),
      (error: unknown) => logWarning("Could not listen for the update's progress", error),
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, []);

  const found = useCallback((answer: UpdateInfo | null) => {
    if (answer === null) return;
    setUpdate(answer);
    if (answer.version === downloadingFor.current) return;
    const version = answer.version;
    downloadingFor.current = version;
    setPhase({ kind: "downloading", progress: null });
    downloadUpdate().then(
      () => {
        if (downloadingFor.current === version) setPhase({ kind: "ready" });
      },
      () => {
        if (downloadingFor.current !== version) return;
        downloadingFor.current = null;
        setPhase({ kind: "not-downloaded" });
      },
    );
  }, []);

  const check = useCallback(async () => {
    const answer = await checkForUpdate();
    found(answer);
    return answer;
  }, [found]);

  useEffect(() => {
    const look = () => void check().catch(() => {});
    look();
    const timer = setInterval(look, CHECK_EVERY_MS);
    return () => clearInterval(timer);
  }, [check]);

  const install = useCallback(async () => {
    setPhase((shown) => ({ kind: "installing", progress: shown.kind === "ready" ? 1 : null }));
    try {
      await installUpdate();
    } catch (error) {
      setPhase({ kind: "failed" });
      throw error;
    }
  }, []);

  return { update, phase, check, install };
}
