// The phases of an update as the frame keeps them, and the busy label that
// the notice and the required-update screen show while something runs.
import { t } from "../i18n/strings";

/** A fraction from 0 to 1, or null while no size is given. */
export type Progress = number | null;

export type UpdatePhase =
  | { kind: "downloading"; progress: Progress }
  | { kind: "ready" }
  | { kind: "not-downloaded" }
  | { kind: "installing"; progress: Progress }
  | { kind: "failed" };

/** The progress an "update-progress" event gives: downloaded over total, at most 1; null without a total. */
export function progressOf(downloaded: number, total: number | null): Progress {
  if (typeof total !== "number" || total === 0) return null;
  return Math.min(downloaded / total, 1);
}

/** The label shown instead of the normal one while something runs, or null when nothing does. */
export function busyLabel(phase: UpdatePhase): string | null {
  if (phase.kind !== "downloading" && phase.kind !== "installing") return null;
  if (phase.kind === "installing" && (phase.progress === null || phase.progress >= 1)) return t("Installing…");
  if (phase.progress === null) return t("Downloading…");
  return t("Downloading… {{percent}}%", { percent: Math.floor(phase.progress * 100) });
}
