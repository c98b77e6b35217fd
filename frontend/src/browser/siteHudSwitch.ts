// The browser's stand-in for the back end's per-site HUD switch, by the same
// rules: the set of sites becomes explicit, switching off the last site that is
// on turns the whole HUD off, and PokerStars can only be switched on once the
// user accepted that its HUD is for testing.
import { siteShowsHud } from "../frame/sidebar/hudStatus";
import { SITE_IDS, type OverlaySettings, type SiteId } from "../frame/settings";

/** The overlay settings after switching the HUD over one site's tables. */
export function switchSiteHud(overlay: OverlaySettings, site: SiteId, on: boolean, warned: boolean): OverlaySettings {
  const next = { ...overlay };
  if (site === "pokerstars" && on && warned) next.pokerstarsTesting = true;
  if (site === "pokerstars" && !on) next.pokerstarsTesting = false;
  const followed = site === "winamax" || (site === "pokerstars" && next.pokerstarsTesting);
  const sites = SITE_IDS.filter((other) => (other === site ? on && followed : siteShowsHud(other, next)));
  next.live = sites.length > 0;
  next.hudSites = sites.length > 0 ? sites : null;
  return next;
}
