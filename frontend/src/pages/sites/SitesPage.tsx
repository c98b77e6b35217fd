// The Poker sites page: one row per site that site detection reports, each with
// the site's client, hand histories, tournament summaries, HUD switch and the
// user's accounts there; then GGPoker, whose hands come in by import only.
import { namesOn } from "../../frame/accounts/accountNames";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { PageColumn } from "../../ui/PageColumn";
import { GgpokerRow } from "./GgpokerRow";
import { SiteRow } from "./SiteRow";

/** The page "sites". */
export function SitesPage() {
  const { siteChecks, accounts, overlay, locate, readSiteAgain, switchSiteHud } = useFrame();
  return (
    <PageColumn className="max-w-4xl">
      <h1 className="mb-6 text-2xl font-semibold">{t("Poker sites")}</h1>
      <div className="flex flex-col gap-3">
        {siteChecks.filter((check) => check.site !== "ggpoker").map((check) => (
          <SiteRow
            key={check.site}
            check={check}
            unread={accounts.unreadSites.includes(check.site)}
            names={namesOn(accounts.screenNames, accounts.accountSites, check.site)}
            found={accounts.foundBySite[check.site] ?? []}
            overlay={overlay}
            locate={locate}
            readAgain={readSiteAgain}
            switchHud={switchSiteHud}
            add={accounts.add}
            remove={accounts.remove}
          />
        ))}
        <GgpokerRow />
      </div>
    </PageColumn>
  );
}
