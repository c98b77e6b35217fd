// What the header of a site's row says: whether the site is ready, which set-up
// step waits for the user ("Next: …"), the status badge and the one-line
// summary, and whether the row opens by itself. The steps come in a fixed
// order; the first one that needs the user is the one named.
import { t, translatable } from "../../frame/i18n/strings";
import type { SiteCheck } from "../../frame/frameShapes";

export const STEPS = {
  client: translatable("Poker client"),
  handHistories: translatable("Hand histories"),
  summaries: translatable("Tournament summaries"),
  accounts: translatable("Your accounts"),
} as const;

type Step = (typeof STEPS)[keyof typeof STEPS];

/** How far one item of the row is: still being checked, done, or waiting for the user. */
export type ItemState = "checking" | "done" | "needed";

export interface SiteRowFacts {
  check: SiteCheck;
  /** The site is in the settings' unread sites. */
  unread: boolean;
  /** The names that count on the site. */
  names: readonly string[];
  /** The names found in the site's hand histories that are not the user's yet. */
  found: readonly string[];
}

export type Badge = "checking" | "ready" | "unread" | "notFound" | "unfinished";

export const BADGE_LABELS: Record<Badge, string> = {
  checking: translatable("Checking…"),
  ready: translatable("Ready"),
  unread: translatable("Not read"),
  notFound: translatable("Not found"),
  unfinished: translatable("Setup not finished"),
};

const stateOf = (status: SiteCheck["status"] | undefined): ItemState =>
  status === "checking" ? "checking" : status === "ok" ? "done" : "needed";

/** The poker client: found, or to be located. */
export function clientState({ check }: SiteRowFacts): ItemState {
  return stateOf(check.status);
}

/** The hand histories: found and read, or to be located (or read again). */
export function handHistoriesState({ check, unread }: SiteRowFacts): ItemState {
  const state = stateOf(check.handHistory);
  return state === "done" && unread ? "needed" : state;
}

/** The tournament summaries: found, or not (yet). */
export function summariesState({ check }: SiteRowFacts): ItemState {
  return check.status === "checking" ? "checking" : stateOf(check.tournamentSummaries);
}

/** The accounts: done once a name counts on the site. */
export function accountsState({ names }: SiteRowFacts): ItemState {
  return names.length > 0 ? "done" : "needed";
}

/** Its hand histories were found and it is not in the unread sites. */
function siteReady({ check, unread }: SiteRowFacts): boolean {
  return check.handHistory === "ok" && !unread;
}

/**
 * The first step that waits for the user, or null. The accounts step waits
 * only when names were found and none is confirmed: without found names there
 * is nothing to confirm yet. A ready site reads its hands already, so only
 * its accounts can still wait.
 */
function waitingStep(facts: SiteRowFacts): Step | null {
  const accountsWait = facts.names.length === 0 && facts.found.length > 0;
  if (siteReady(facts)) return accountsWait ? STEPS.accounts : null;
  if (clientState(facts) === "needed") return STEPS.client;
  if (handHistoriesState(facts) === "needed") return STEPS.handHistories;
  if (summariesState(facts) === "needed") return STEPS.summaries;
  return accountsWait ? STEPS.accounts : null;
}

const checking = ({ check }: SiteRowFacts) => check.status === "checking" || check.handHistory === "checking";

/** The row's status badge. */
export function rowBadge(facts: SiteRowFacts): Badge {
  if (checking(facts)) return "checking";
  if (facts.unread) return "unread";
  if (siteReady(facts) && waitingStep(facts) === null) return "ready";
  if (clientState(facts) === "needed" && handHistoriesState(facts) === "needed") return "notFound";
  return "unfinished";
}

/** The one-line summary: the step that waits, else the names, else "No account yet"; nothing while checking. */
export function rowSummary(facts: SiteRowFacts): string | null {
  if (checking(facts)) return null;
  const step = waitingStep(facts);
  if (step !== null) return t("Next: {{step}}", { step: t(step) });
  if (facts.names.length > 0) return facts.names.join(", ");
  return t("No account yet");
}

/** A ready site with found names and no name of the user's opens until the user opens or closes it. */
export function opensByItself(facts: SiteRowFacts): boolean {
  return siteReady(facts) && facts.names.length === 0 && facts.found.length > 0;
}
