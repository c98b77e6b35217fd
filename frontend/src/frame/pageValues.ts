// The settings values the main window keeps for its pages, from the boot
// settings onward. A change shows at once and is saved without waiting; the HUD
// and replayer values also follow the changes other windows make.
import { useCallback, useRef, useState } from "react";
import { listenHere, useEventListener } from "./events";
import { logError } from "./log";
import { asObject, getSettings, saveReplayerChange, saveSettings, updateSettings, type Settings } from "./settings";

export type PageValueKey =
  | "hud"
  | "replayer"
  | "replayerHud"
  | "statistics"
  | "oddsCalculator"
  | "money"
  | "dashboard"
  | "handList"
  | "reports"
  | "country"
  | "players";

export type PageValues = Record<PageValueKey, unknown>;

const KEYS: readonly PageValueKey[] = [
  "hud",
  "replayer",
  "replayerHud",
  "statistics",
  "oddsCalculator",
  "money",
  "dashboard",
  "handList",
  "reports",
  "country",
  "players",
];

export interface PageValueStore {
  values: PageValues;
  /** Shows the value at once and saves it; a failure is logged with `failure`. */
  set: (key: PageValueKey, value: unknown, failure: string) => void;
  errorReports: boolean;
  /** Shows the switch at once; when saving fails, shows the stored value (or the one before). */
  setErrorReports: (on: boolean) => void;
  /**
   * Records, once, that the user has been shown what an error report holds:
   * reports leave only while this and the switch are both on.
   */
  discloseErrorReports: () => void;
}

/** The page values and the error-reports switch of the main window. */
export function usePageValues(initial: Settings): PageValueStore {
  const [values, setValues] = useState<PageValues>(() => {
    const start = {} as PageValues;
    for (const key of KEYS) start[key] = initial[key];
    return start;
  });
  const [errorReports, setErrorReportsShown] = useState(initial.errorReports);

  const shown = useRef(values);
  shown.current = values;
  const set = useCallback((key: PageValueKey, value: unknown, failure: string) => {
    const before = shown.current[key];
    setValues((current) => ({ ...current, [key]: value }));
    // The replayer's options go as the ones that changed, so that a change
    // saved meanwhile by the replay window is kept.
    if (key === "replayer") saveReplayerChange(asObject(before), asObject(value)).catch((error: unknown) => logError(failure, error));
    else saveSettings({ [key]: value }, failure);
  }, []);

  const setErrorReports = useCallback(
    (on: boolean) => {
      const before = errorReports;
      setErrorReportsShown(on);
      updateSettings({ errorReports: on }).catch(async (error: unknown) => {
        logError("Could not save the error reports setting", error);
        try {
          setErrorReportsShown((await getSettings()).errorReports);
        } catch {
          setErrorReportsShown(before);
        }
      });
    },
    [errorReports],
  );

  const disclosed = useRef(initial.errorReportsDisclosed);
  const discloseErrorReports = useCallback(() => {
    if (disclosed.current) return;
    disclosed.current = true;
    saveSettings({ errorReportsDisclosed: true }, "Could not save that error reports were disclosed");
  }, []);

  useEventListener(
    listenHere,
    "settings:hud",
    (hud) => setValues((current) => ({ ...current, hud })),
    "Could not listen for the HUD settings",
  );
  useEventListener(
    listenHere,
    "settings:replayer",
    (replayer) => setValues((current) => ({ ...current, replayer })),
    "Could not listen for the replayer settings",
  );

  return { values, set, errorReports, setErrorReports, discloseErrorReports };
}
