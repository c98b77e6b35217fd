// Browser-mode answers of the frame's own commands: a PokerStars client found
// whose hand-history folder still has to be located, an Accessibility permission
// that still needs action, no table open, a small database, and screen-name
// suggestions. Changes act on these samples in memory: locating a site's client
// marks it found, locating its hand-history folder marks its hands (and, for
// the sample, its tournament summaries) found.
import type { SiteId } from "../frame/settings";
import { browserStore } from "../frame/stores/stores";
import type { DatabaseProblem, DataSummary, OverlayStatus, PermissionCheck, SiteCheck, SitePlace } from "../frame/frameShapes";

const sampleCheck = (site: SiteId, status: SiteCheck["status"]): SiteCheck => ({
  site,
  status,
  handHistory: "actionNeeded",
  tournamentSummaries: "actionNeeded",
  otherLanguage: false,
  summariesOtherLanguage: false,
});

const samples = browserStore.part("site checks", () => ({
  checks: [sampleCheck("pokerstars", "ok"), sampleCheck("winamax", "actionNeeded"), sampleCheck("partypoker", "actionNeeded")],
}));

/** The sample site checks, as located so far. */
export function sampleSiteChecks(): SiteCheck[] {
  return samples.checks;
}

const SAMPLE_FOLDER = "/Users/you/Library/Application Support/PokerStars/HandHistory/River_Rat99";

/** Marks the sample site's client, or its hand histories, found. */
export function locateSample(site: SiteId, place: SitePlace): void {
  let check = samples.checks.find((shown) => shown.site === site);
  if (check === undefined) {
    check = sampleCheck(site, "actionNeeded");
    samples.checks.push(check);
  }
  if (place === "client") {
    check.status = "ok";
    return;
  }
  check.handHistory = "ok";
  check.handHistoryPath = site === "pokerstars" ? SAMPLE_FOLDER : `/Users/you/Documents/${site} hand histories`;
  check.tournamentSummaries = "ok";
}

export const samplePermissions: PermissionCheck[] = [{ id: "accessibility", status: "actionNeeded" }];

export const sampleOverlayStatus: OverlayStatus = {
  tables: 0,
  canReadTitles: true,
  simulated: false,
  open: [],
  winamaxPlayground: false,
};

export const sampleDataSummary: DataSummary = { hands: 48_213, bytes: 187_695_104 };

export const sampleDatabaseProblem: DatabaseProblem | null = null;

/** Names found as hero in the sample hand histories, per site; null asks for every site. */
export function sampleSuggestions(site: SiteId | null): string[] {
  if (site === null || site === "pokerstars") return ["River_Rat99"];
  return [];
}
