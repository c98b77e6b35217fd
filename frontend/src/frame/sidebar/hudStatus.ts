// Whether the HUD shows over the user's tables, and the status text of the
// sidebar: the HUD counts as on when the simulator's table is followed or when
// at least one site would show it.
import { t } from "../i18n/strings";
import type { OverlaySettings, SiteId } from "../settings";
import type { OverlayStatus } from "../frameShapes";

const SITES: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];

/** The sites whose tables the HUD can follow at all: Winamax, and PokerStars for testing. */
export function hudCanFollow(site: SiteId): boolean {
  return site === "winamax" || site === "pokerstars";
}

/** Winamax always; PokerStars only while testing; never Party Poker or GGPoker. */
function hudAvailable(site: SiteId, overlay: OverlaySettings): boolean {
  if (site === "winamax") return true;
  if (site === "pokerstars") return overlay.pokerstarsTesting;
  return false;
}

/** True when the site's HUD is available, the HUD is live and the site is switched on. */
export function siteShowsHud(site: SiteId, overlay: OverlaySettings): boolean {
  return hudAvailable(site, overlay) && overlay.live && (overlay.hudSites === null || overlay.hudSites.includes(site));
}

/** True when at least one site would show the HUD (what the HUD switch shows). */
export function anySiteShowsHud(overlay: OverlaySettings): boolean {
  return SITES.some((site) => siteShowsHud(site, overlay));
}

/** "HUD off", "No tables open" or "HUD over {{count}} tables". */
export function hudStatusText(status: OverlayStatus, overlay: OverlaySettings): string {
  if (!status.simulated && !anySiteShowsHud(overlay)) return t("HUD off");
  if (status.tables === 0) return t("No tables open");
  return t("HUD over {{count}} tables", { count: status.tables });
}
