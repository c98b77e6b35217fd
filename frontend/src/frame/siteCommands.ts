// The commands with which the user sets a poker site up: pointing at its client
// or its hand-history folder, reading its hands again after its data was
// deleted, and switching the HUD over its tables. In a browser they act on the
// sample site checks and the sample settings.
import { callCommand, inDesktopShell } from "./commands";
import type { SitePlace } from "./frameShapes";
import { changeBrowserSettings, settingsFromAnswer, type Settings, type SiteId } from "./settings";
import type { LocateOutcome as WireLocateOutcome } from "./generated/commands";

/** What the user did in the picker: chose a place that was kept, cancelled, or chose one that was refused. */
export type LocateOutcome = WireLocateOutcome;

const loadSamples = () => import("../browser/frameSamples");

/** `locate_site` or `locate_hand_history` {site}: lets the user pick the place and answers what came of it. */
export async function locateSitePlace(site: SiteId, place: SitePlace): Promise<LocateOutcome> {
  if (inDesktopShell()) {
    const command = place === "client" ? "locate_site" : "locate_hand_history";
    return callCommand(command, { site });
  }
  (await loadSamples()).locateSample(site, place);
  return { kind: "located" };
}

/** `read_site_again` {site}: reads a site whose data was deleted again; answers the whole settings. */
export async function readSiteAgain(site: SiteId): Promise<Settings> {
  if (inDesktopShell()) return callCommand("read_site_again", { site }).then(settingsFromAnswer);
  return changeBrowserSettings((settings) => {
    settings.unreadSites = settings.unreadSites.filter((other) => other !== site);
  });
}

/**
 * `set_site_hud` {site, on, warned}: switches the HUD over one site's tables;
 * `warned` says the user accepted the warning that PokerStars' HUD is for
 * testing. Answers the whole settings.
 */
export async function setSiteHud(site: SiteId, on: boolean, warned: boolean): Promise<Settings> {
  if (inDesktopShell()) return callCommand("set_site_hud", { site, on, warned }).then(settingsFromAnswer);
  const { switchSiteHud } = await import("../browser/siteHudSwitch");
  return changeBrowserSettings((settings) => {
    settings.overlay = switchSiteHud(settings.overlay, site, on, warned);
  });
}
