// The four account commands: screen-name suggestions, adding and removing a
// screen name, and answering for an account found in a restored backup. In a
// browser they act on the sample settings by the same rules as the back end.
import { callCommand, inDesktopShell } from "../commands";
import { changeBrowserSettings, getSettings, settingsFromAnswer, type Settings, type SiteId } from "../settings";
import { namesOn } from "./accountNames";

/** The refusals the back end answers as they stand; the page shows them translated. */
export const ACCOUNT_REFUSALS = {
  notOwn: "Only your own accounts can be added: confirm that this one is yours",
  notRestored: "That account was not in the restored backup",
  empty: "A screen name cannot be empty",
  tooLong: "That is too long for a screen name",
  controls: "A screen name cannot hold line breaks or tabs",
} as const;

const MAX_NAME_CHARACTERS = 64;
/** The sites a name without an entry is narrowed from; GGPoker is not one of them. */
const ACCOUNT_SITES: readonly SiteId[] = ["pokerstars", "winamax", "partypoker"];
const SITE_ORDER: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];

/** `screen_name_suggestions` {site}: names found as hero that are not yet the user's. */
export async function screenNameSuggestions(site: SiteId | null): Promise<string[]> {
  if (inDesktopShell()) return callCommand("screen_name_suggestions", { site });
  const settings = await getSettings();
  const mine = site === null ? settings.screenNames : namesOn(settings.screenNames, settings.accountSites, site);
  const { sampleSuggestions } = await import("../../browser/frameSamples");
  return sampleSuggestions(site).filter((name) => !mine.includes(name) && !settings.restoredAccounts.includes(name));
}

/** `add_screen_name` {name, ownAccount, site}: the settings after the change, or a refusal. */
export async function addScreenName(name: string, ownAccount: boolean, site: SiteId | null): Promise<Settings> {
  if (inDesktopShell()) return callCommand("add_screen_name", { name, ownAccount, site }).then(settingsFromAnswer);
  const cleaned = cleanScreenName(name);
  if (!ownAccount) throw ACCOUNT_REFUSALS.notOwn;
  return changeBrowserSettings((settings) => addToSettings(settings, cleaned, site));
}

/** `remove_screen_name` {name, site}: the settings after the change. */
export async function removeScreenName(name: string, site: SiteId | null): Promise<Settings> {
  if (inDesktopShell()) return callCommand("remove_screen_name", { name, site }).then(settingsFromAnswer);
  return changeBrowserSettings((settings) => removeFromSettings(settings, name, site));
}

/** `answer_restored_account` {name, mine}: the settings after the answer, or a refusal. */
export async function answerRestoredAccount(name: string, mine: boolean): Promise<Settings> {
  if (inDesktopShell()) return callCommand("answer_restored_account", { name, mine }).then(settingsFromAnswer);
  const settings = await getSettings();
  if (!settings.restoredAccounts.includes(name)) throw ACCOUNT_REFUSALS.notRestored;
  return changeBrowserSettings((stored) => {
    stored.restoredAccounts = stored.restoredAccounts.filter((other) => other !== name);
    if (mine) {
      stored.removedScreenNames = stored.removedScreenNames.filter((other) => other !== name);
      if (!stored.screenNames.includes(name)) stored.screenNames.push(name);
    } else {
      stored.screenNames = stored.screenNames.filter((other) => other !== name);
      if (!stored.removedScreenNames.includes(name)) stored.removedScreenNames.push(name);
    }
  });
}

function cleanScreenName(typed: string): string {
  const name = typed.trim();
  if (name === "") throw ACCOUNT_REFUSALS.empty;
  if (Array.from(name).length > MAX_NAME_CHARACTERS) throw ACCOUNT_REFUSALS.tooLong;
  if (/[\u0000-\u001f\u007f-\u009f]/.test(name)) throw ACCOUNT_REFUSALS.controls;
  return name;
}

function sortedSites(sites: SiteId[]): SiteId[] {
  return SITE_ORDER.filter((site) => sites.includes(site));
}

function addToSettings(settings: Settings, name: string, site: SiteId | null): void {
  settings.removedScreenNames = settings.removedScreenNames.filter((other) => other !== name);
  const entry = settings.accountSites[name];
  if (settings.screenNames.includes(name)) {
    if (site === null) delete settings.accountSites[name];
    else if (entry !== undefined) settings.accountSites[name] = sortedSites([...entry, site]);
    return;
  }
  if (site === null) delete settings.accountSites[name];
  else settings.accountSites[name] = sortedSites([...(entry ?? []), site]);
  settings.screenNames.push(name);
}

function removeFromSettings(settings: Settings, name: string, site: SiteId | null): void {
  if (!settings.screenNames.includes(name)) return;
  if (site !== null) {
    const remaining = (settings.accountSites[name] ?? [...ACCOUNT_SITES]).filter((other) => other !== site);
    if (remaining.length > 0) {
      settings.accountSites[name] = remaining;
      return;
    }
  }
  settings.screenNames = settings.screenNames.filter((other) => other !== name);
  delete settings.accountSites[name];
  settings.removedScreenNames.push(name);
}
