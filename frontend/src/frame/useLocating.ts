// Pointing at a site's client or hand-history folder, for the Poker sites page
// and the first-run set-up: a place that was kept makes site detection ask again
// at once; a refused place, or a failure, is shown in the frame's dialog
// "That will not do".
import { useCallback, useState } from "react";
import { describeError } from "./describeError";
import { logError } from "./log";
import type { SiteId } from "./settings";
import { locateSitePlace } from "./siteCommands";
import type { SitePlace } from "./frameShapes";

export interface Locating {
  /** Opens the picker for the site's place. */
  locate: (site: SiteId, place: SitePlace) => void;
  /** What the dialog says, or null while it is closed. */
  problem: string | null;
  dismiss: () => void;
}

const FAILURES: Record<SitePlace, string> = {
  client: "Could not keep where the client is",
  handHistory: "Could not keep where the hand history folder is",
};

/** The locate operation of the frame; `onLocated` restarts site detection. */
export function useLocating(onLocated: () => void): Locating {
  const [problem, setProblem] = useState<string | null>(null);
  const locate = useCallback(
    (site: SiteId, place: SitePlace) => {
      locateSitePlace(site, place).then(
        (outcome) => {
          if (outcome.kind === "located") onLocated();
          else if (outcome.kind === "refused") setProblem(outcome.problem);
        },
        (error: unknown) => {
          logError(FAILURES[place], error);
          setProblem(typeof error === "string" ? error : describeError(error));
        },
      );
    },
    [onLocated],
  );
  const dismiss = useCallback(() => setProblem(null), []);
  return { locate, problem, dismiss };
}
