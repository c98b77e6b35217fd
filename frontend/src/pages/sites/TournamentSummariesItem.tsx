// The "Tournament summaries" item of a site: whether the summaries its client
// saves were found, and whether they can be read.
import { t } from "../../frame/i18n/strings";
import { SiteItem } from "./SiteItem";
import { STEPS, type ItemState } from "./siteRowRules";
import type { SiteCheck } from "../../frame/frameShapes";

export interface TournamentSummariesItemProps {
  check: SiteCheck;
  state: ItemState;
}

function summariesText(check: SiteCheck, state: ItemState): string {
  if (state === "checking") return t("Checking…");
  if (state === "done") return t("Found.");
  if (check.summariesOtherLanguage === true) {
    return t("Saved in another language: Tarsk HUD reads tournament summaries written in English only.");
  }
  return t("Not found.");
}

/** The item. */
export function TournamentSummariesItem({ check, state }: TournamentSummariesItemProps) {
  return <SiteItem icon="trophy" title={t(STEPS.summaries)} state={state} text={summariesText(check, state)} />;
}
