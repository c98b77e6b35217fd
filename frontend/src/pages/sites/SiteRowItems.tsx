// The items of a site's row, in the order of the set-up steps: its client, its
// hand histories, its tournament summaries, the HUD switch (for the sites whose
// tables the HUD can follow) and the user's accounts there.
import { yourAccountsSummary, YourAccounts } from "../../frame/accounts/YourAccounts";
import { t } from "../../frame/i18n/strings";
import type { OverlaySettings, SiteId } from "../../frame/settings";
import { hudCanFollow } from "../../frame/sidebar/hudStatus";
import { HandHistoriesItem } from "./HandHistoriesItem";
import { PokerClientItem } from "./PokerClientItem";
import { SiteHudItem } from "./SiteHudItem";
import { SiteItem } from "./SiteItem";
import { accountsState, clientState, handHistoriesState, STEPS, summariesState, type SiteRowFacts } from "./siteRowRules";
import { TournamentSummariesItem } from "./TournamentSummariesItem";
import type { SitePlace } from "../../frame/frameShapes";

export interface SiteRowItemsProps extends SiteRowFacts {
  siteName: string;
  overlay: OverlaySettings;
  locate: (site: SiteId, place: SitePlace) => void;
  readAgain: (site: SiteId) => Promise<void>;
  switchHud: (site: SiteId, on: boolean, warned: boolean) => void;
  add: (name: string, ownAccount: boolean, site: SiteId | null) => Promise<void>;
  remove: (name: string, site: SiteId | null) => void;
}

/** The items, one under the other. */
export function SiteRowItems(props: SiteRowItemsProps) {
  const { check, unread, names, found, siteName } = props;
  const site = check.site;
  return (
    <div className="divide-y divide-border border-t border-border">
      <PokerClientItem
        siteName={siteName}
        state={clientState(props)}
        winePrefix={check.winePrefix}
        onLocate={() => props.locate(site, "client")}
      />
      <HandHistoriesItem
        check={check}
        state={handHistoriesState(props)}
        unread={unread}
        onLocate={() => props.locate(site, "handHistory")}
        onReadAgain={() => props.readAgain(site)}
      />
      <TournamentSummariesItem check={check} state={summariesState(props)} />
      {hudCanFollow(site) && (
        <SiteHudItem
          site={site}
          siteName={siteName}
          overlay={props.overlay}
          onSwitch={(on, warned) => props.switchHud(site, on, warned)}
        />
      )}
      <SiteItem icon="user-check" title={t(STEPS.accounts)} state={accountsState(props)} text={yourAccountsSummary(siteName, names)}>
        <YourAccounts site={site} siteName={siteName} names={names} found={found} add={props.add} remove={props.remove} />
      </SiteItem>
    </div>
  );
}
