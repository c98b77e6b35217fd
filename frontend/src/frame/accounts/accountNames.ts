// Which screen names count on a site, the account notices of the dashboard and
// the dismissed notices kept in local storage.
import type { SiteId } from "../settings";

const DISMISSED_KEY = "tarsk-hud.accountNoticesDismissed";

/** The names, in order, whose entry lists the site or that have no entry (they count everywhere). */
export function namesOn(screenNames: readonly string[], accountSites: Record<string, SiteId[]>, site: SiteId): string[] {
  return screenNames.filter((name) => {
    const sites = accountSites[name];
    return sites === undefined || sites.includes(site);
  });
}

export interface AccountNotice {
  /** The site id and each found name, joined by line breaks. */
  key: string;
  site: SiteId;
  names: string[];
}

export interface AccountNoticeInputs {
  /** The detected sites, in detection order. */
  detectedSites: readonly SiteId[];
  foundBySite: Partial<Record<SiteId, string[]>>;
  unreadSites: readonly SiteId[];
  screenNames: readonly string[];
  accountSites: Record<string, SiteId[]>;
  dismissed: readonly string[];
}

/**
 * One notice per detected site that has found names, is read, has no name on it
 * and whose notice was not dismissed; a new found name makes a new key.
 */
export function accountNotices(inputs: AccountNoticeInputs): AccountNotice[] {
  const notices: AccountNotice[] = [];
  for (const site of inputs.detectedSites) {
    const names = inputs.foundBySite[site] ?? [];
    if (names.length === 0 || inputs.unreadSites.includes(site)) continue;
    if (namesOn(inputs.screenNames, inputs.accountSites, site).length > 0) continue;
    const key = [site, ...names].join("\n");
    if (!inputs.dismissed.includes(key)) notices.push({ key, site, names });
  }
  return notices;
}

/** The keys of the dismissed notices; anything unreadable reads as none. */
export function readDismissedNotices(): string[] {
  try {
    const value: unknown = JSON.parse(window.localStorage.getItem(DISMISSED_KEY) ?? "[]");
    return Array.isArray(value) ? value.filter((key): key is string => typeof key === "string") : [];
  } catch {
    return [];
  }
}

/** Adds the key once and stores the whole list; answers the list. */
export function dismissNotice(dismissed: readonly string[], key: string): string[] {
  const list = dismissed.includes(key) ? [...dismissed] : [...dismissed, key];
  try {
    window.localStorage.setItem(DISMISSED_KEY, JSON.stringify(list));
  } catch {
    // Nothing is remembered; the notice stays hidden for this page's life.
  }
  return list;
}
