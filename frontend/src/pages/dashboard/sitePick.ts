// A widget's pick of poker sites: ticking adds or takes out a site in the
// fixed order; a pick that ends empty or holds every offered site is no pick
// (all sites). Pure.
import { SITE_IDS, type SiteId } from "../../frame/settings";

export function tickSite(picked: readonly SiteId[], offered: readonly SiteId[], site: SiteId): SiteId[] {
  const next = picked.includes(site) ? picked.filter((entry) => entry !== site) : [...picked, site];
  const ordered = SITE_IDS.filter((entry) => next.includes(entry));
  if (ordered.length === 0 || offered.every((entry) => ordered.includes(entry))) return [];
  return ordered;
}

/** The sites a widget's picker offers: the sites in use plus those picked, only those that keep other players when asked. */
export function offeredSites(inUse: readonly SiteId[], picked: readonly SiteId[], othersOnly: boolean): SiteId[] {
  const all = SITE_IDS.filter((site) => inUse.includes(site) || picked.includes(site));
  return othersOnly ? all.filter((site) => site !== "partypoker" && site !== "ggpoker") : all;
}
