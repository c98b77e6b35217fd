// The data summary that Settings and Your data show: asked each time one of
// them is shown, and again while it is shown when the screen names change or
// the frame's refresh counter rises. A late answer for a page left is dropped.
import { useEffect, useState } from "react";
import { dataSummary } from "./frameCommands";
import { logError } from "./log";
import type { PageId } from "./pages/pageTable";
import type { DataSummary } from "./frameShapes";

const SUMMARY_PAGES: ReadonlySet<PageId> = new Set(["settings", "settings-data"]);

/** The summary while a page that shows it is shown; null until it arrives. */
export function useDataSummary(page: PageId, screenNames: readonly string[], refresh: number): DataSummary | null {
  const [summary, setSummary] = useState<DataSummary | null>(null);
  const wanted = SUMMARY_PAGES.has(page);
  const namesKey = JSON.stringify(screenNames);
  useEffect(() => {
    if (!wanted) return;
    let dropped = false;
    dataSummary().then(
      (answer) => {
        if (!dropped) setSummary(answer);
      },
      (error: unknown) => logError("Could not measure the data", error),
    );
    return () => {
      dropped = true;
    };
  }, [wanted, page, namesKey, refresh]);
  return summary;
}
