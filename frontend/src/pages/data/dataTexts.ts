// The texts of the "Your data" page that depend on values: the summary line
// of the data folder, the sentence of a refused restore, and the notice a
// restore or a deletion leaves for the page that opens after the reload.
import type { RestoreProblem } from "../../frame/dataCommands";
import { formatNumber, formatSize } from "../../frame/format/numbers";
import { t, translatable } from "../../frame/i18n/strings";
import type { DataSummary } from "../../frame/frameShapes";

/** "58 hands · 1.5 MB", or the size alone while the database is not open. */
export function summaryLine(summary: DataSummary): string {
  const size = formatSize(summary.bytes);
  if (summary.hands === null) return size;
  return t("{{n}} hands · {{size}}", { n: formatNumber(summary.hands), size, count: summary.hands });
}

const PROBLEM_TEXTS: Record<RestoreProblem["kind"], string> = {
  notABackup: translatable("That folder is not a Tarsk HUD backup. Pick the folder \"Back up…\" made, named \"Tarsk HUD backup\" and a date."),
  newer: translatable("That backup was made by a newer version of Tarsk HUD. Update the app, then restore it."),
  damaged: translatable("That backup is damaged and cannot be read. Try an older one."),
};

/** The sentence the restore dialog shows for a refusal. */
export function problemSentence(problem: RestoreProblem): string {
  return t(PROBLEM_TEXTS[problem.kind] ?? PROBLEM_TEXTS.damaged);
}

/** What the page says after the reload that follows a restore or a deletion. */
export type DataNotice = "restored" | "deleted";

const NOTICE_KEY = "tarsk-hud.data-notice";

/** Keeps the notice for the page that opens after the coming reload. */
export function storeDataNotice(notice: DataNotice): void {
  try {
    window.sessionStorage.setItem(NOTICE_KEY, notice);
  } catch {
    // The page then opens without the notice.
  }
}

/** Takes the notice left before the reload, once; null when there is none. */
export function takeDataNotice(): DataNotice | null {
  try {
    const notice = window.sessionStorage.getItem(NOTICE_KEY);
    window.sessionStorage.removeItem(NOTICE_KEY);
    return notice === "restored" || notice === "deleted" ? notice : null;
  } catch {
    return null;
  }
}
