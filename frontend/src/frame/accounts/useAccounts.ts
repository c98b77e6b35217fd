// The account state the main window keeps for all its pages: the user's screen
// names and the sites they count on, the accounts of a restored backup that
// wait for an answer, the unread sites, the names found in the hand histories
// (for all sites and per site) and the dismissed account notices. It asks for
// suggestions only while a page or the first-run set-up needs them, and raises
// the data generation whenever the screen names change.
import { useCallback, useEffect, useRef, useState } from "react";
import { bumpDataGeneration, useDataGeneration } from "../dataGeneration";
import { logError } from "../log";
import { getSettings, SITE_IDS, type Settings, type SiteId } from "../settings";
import { accountNotices, dismissNotice, readDismissedNotices, type AccountNotice } from "./accountNames";
import { addScreenName, answerRestoredAccount, removeScreenName, screenNameSuggestions } from "./accountCommands";

export interface AccountNeeds {
  /** A page or the first-run set-up shows the suggestions of each site. */
  perSite: boolean;
  /** A page or the first-run set-up shows the suggestions of all sites. */
  allSites: boolean;
  /** At least one hand is stored: without screen names, the suggestions of all sites are wanted too. */
  anyHands: boolean;
  /** The detected hand-history folders, joined; a change asks again. */
  folders: string;
  /** The detected sites, in detection order, for the account notices. */
  detectedSites: readonly SiteId[];
}

export interface Accounts {
  screenNames: string[];
  accountSites: Record<string, SiteId[]>;
  restoredAccounts: string[];
  unreadSites: SiteId[];
  foundNames: string[];
  foundBySite: Partial<Record<SiteId, string[]>>;
  notices: AccountNotice[];
  /** Adds an account; rejects with the back end's refusal for the caller to show. */
  add: (name: string, ownAccount: boolean, site: SiteId | null) => Promise<void>;
  /** Removes an account on a site; a failure is logged. */
  remove: (name: string, site: SiteId | null) => void;
  /** Answers for a restored account; rejects with the refusal for the prompt to show. */
  answerRestored: (name: string, mine: boolean) => Promise<void>;
  dismissNotice: (key: string) => void;
  /** Takes the account parts of settings that another command answered. */
  takeSettings: (settings: Settings) => void;
}

const SUGGESTIONS_FAILED = "Could not look for screen names";

function sameList(a: readonly unknown[], b: readonly unknown[]): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The account state, from the boot settings onward. */
export function useAccounts(initial: Settings, needs: AccountNeeds): Accounts {
  const [screenNames, setScreenNames] = useState(initial.screenNames);
  const [accountSites, setAccountSites] = useState(initial.accountSites);
  const [restoredAccounts, setRestoredAccounts] = useState(initial.restoredAccounts);
  const [unreadSites, setUnreadSites] = useState<SiteId[]>(initial.unreadSites ?? []);
  const [foundNames, setFoundNames] = useState<string[]>([]);
  const [foundBySite, setFoundBySite] = useState<Partial<Record<SiteId, string[]>>>({});
  const [dismissed, setDismissed] = useState<string[]>(readDismissedNotices);
  const generation = useDataGeneration();

  const takeNames = useCallback((settings: Settings) => {
    setScreenNames((shown) => (sameList(shown, settings.screenNames) ? shown : settings.screenNames));
    setAccountSites((shown) => (JSON.stringify(shown) === JSON.stringify(settings.accountSites) ? shown : settings.accountSites));
  }, []);

  const takeSettings = useCallback(
    (settings: Settings) => {
      takeNames(settings);
      setRestoredAccounts(settings.restoredAccounts);
      setUnreadSites(settings.unreadSites ?? []);
    },
    [takeNames],
  );

  const firstNames = useRef(true);
  useEffect(() => {
    if (firstNames.current) {
      firstNames.current = false;
      return;
    }
    bumpDataGeneration();
  }, [screenNames]);

  const sitesKey = JSON.stringify(accountSites);
  const namesKey = JSON.stringify(screenNames);

  useEffect(() => {
    if (!needs.perSite) return;
    let dropped = false;
    Promise.all(SITE_IDS.map((site) => screenNameSuggestions(site))).then(
      (lists) => {
        if (!dropped) setFoundBySite(Object.fromEntries(SITE_IDS.map((site, index) => [site, lists[index]])));
      },
      (error: unknown) => logError(SUGGESTIONS_FAILED, error),
    );
    return () => {
      dropped = true;
    };
  }, [needs.perSite, needs.folders, namesKey, sitesKey, generation]);

  const wantAll = needs.allSites || (screenNames.length === 0 && needs.anyHands);
  useEffect(() => {
    if (!wantAll) return;
    let dropped = false;
    (async () => {
      const names = await screenNameSuggestions(null);
      const settings = await getSettings();
      if (dropped) return;
      setFoundNames(names);
      takeNames(settings);
    })().catch((error: unknown) => logError(SUGGESTIONS_FAILED, error));
    return () => {
      dropped = true;
    };
  }, [wantAll, needs.folders, namesKey, generation, takeNames]);

  const add = useCallback(
    async (name: string, ownAccount: boolean, site: SiteId | null) => {
      takeNames(await addScreenName(name, ownAccount, site));
    },
    [takeNames],
  );

  const remove = useCallback(
    (name: string, site: SiteId | null) => {
      removeScreenName(name, site).then(takeNames, (error: unknown) =>
        logError("Could not remove the screen name", error),
      );
    },
    [takeNames],
  );

  const answerRestored = useCallback(async (name: string, mine: boolean) => {
    const settings = await answerRestoredAccount(name, mine);
    setRestoredAccounts(settings.restoredAccounts);
    setScreenNames(settings.screenNames);
  }, []);

  const dismiss = useCallback((key: string) => setDismissed((current) => dismissNotice(current, key)), []);

  const notices = accountNotices({
    detectedSites: needs.detectedSites,
    foundBySite,
    unreadSites,
    screenNames,
    accountSites,
    dismissed,
  });

  return {
    screenNames,
    accountSites,
    restoredAccounts,
    unreadSites,
    foundNames,
    foundBySite,
    notices,
    add,
    remove,
    answerRestored,
    dismissNotice: dismiss,
    takeSettings,
  };
}
