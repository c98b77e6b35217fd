// The HUD item of a site whose tables the HUD can follow: the switch that shows
// or hides the HUD over that site's tables alone. PokerStars' HUD is for
// testing, so switching it on first asks the user to accept that.
import { useState } from "react";
import { t } from "../../frame/i18n/strings";
import type { OverlaySettings, SiteId } from "../../frame/settings";
import { siteShowsHud } from "../../frame/sidebar/hudStatus";
import { Switch } from "../../ui/Switch";
import { PokerStarsTestingDialog } from "./PokerStarsTestingDialog";
import { SiteItem } from "./SiteItem";

export interface SiteHudItemProps {
  site: SiteId;
  siteName: string;
  overlay: OverlaySettings;
  /** Switches the HUD over the site's tables; `warned`: the testing warning was accepted. */
  onSwitch: (on: boolean, warned: boolean) => void;
}

/** The item. */
export function SiteHudItem({ site, siteName, overlay, onSwitch }: SiteHudItemProps) {
  const [warning, setWarning] = useState(false);
  const on = siteShowsHud(site, overlay);

  const change = (wanted: boolean) => {
    if (wanted && site === "pokerstars" && !overlay.pokerstarsTesting) setWarning(true);
    else onSwitch(wanted, false);
  };

  return (
    <SiteItem
      icon="monitor"
      title={t("HUD over its tables")}
      text={
        on
          ? t("Shown over your {{site}} tables.", { site: siteName })
          : t("Not shown over your {{site}} tables.", { site: siteName })
      }
      action={
        <>
          <Switch checked={on} onChange={change} aria-label={t("Show the HUD over {{site}} tables", { site: siteName })} />
          <PokerStarsTestingDialog
            open={warning}
            onCancel={() => setWarning(false)}
            onAccept={() => {
              setWarning(false);
              onSwitch(true, true);
            }}
          />
        </>
      }
    />
  );
}
