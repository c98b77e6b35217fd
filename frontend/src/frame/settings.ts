// The front-end's side of the user's settings: the defaults it falls back on,
// the two command wrappers that read them whole and change them by patch, the
// save that a window makes without waiting, the replayer merge and the two
// events through which windows learn of each other's changes. Outside the
// desktop shell an in-memory copy of the defaults answers instead.
import { callCommand, inDesktopShell } from "./commands";
import { listenHere, type Unlisten } from "./events";
import { logError } from "./log";
import { browserStore } from "./stores/stores";

export type ThemeMode = "light" | "dark" | "system";
/** A poker site, by the back end's key for it. */
export type { SiteId } from "./generated/commands";
import type { SiteId } from "./generated/commands";

/** The sites in their fixed order. */
export const SITE_IDS: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];

/** The overlay's part of the settings. */
export interface OverlaySettings {
  live: boolean;
  hudSites: SiteId[] | null;
  pokerstarsTesting: boolean;
  positions: Record<string, unknown>;
  heroSeats: Record<string, unknown>;
  panelSize: string;
  barAt: unknown;
  tableOnlyPositions: boolean;
}

/** The user's settings as the back end answers them; page values are read by their pages. */
export interface Settings {
  themeMode: ThemeMode;
  timeZone: string | null;
  errorReports: boolean;
  errorReportsDisclosed: boolean;
  screenNames: string[];
  removedScreenNames: string[];
  /** For a screen name, the sites on which it is the user's; a name without an entry counts everywhere. */
  accountSites: Record<string, SiteId[]>;
  restoredAccounts: string[];
  onboarded: boolean;
  hud: unknown;
  replayer: unknown;
  replayerHud: unknown;
  statistics: unknown;
  oddsCalculator: unknown;
  money: unknown;
  dashboard: unknown;
  handList: unknown;
  reports: unknown;
  country: unknown;
  players: unknown;
  sites: Record<string, unknown>;
  unreadSites: SiteId[];
  overlay: OverlaySettings;
}

/** A partial change of the settings: only the keys present change. */
export type SettingsPatch = Partial<Settings>;

/** The defaults that stand in when the settings cannot be read; a fresh copy each call. */
export function defaultSettings(): Settings {
  return {
    themeMode: "system",
    timeZone: null,
    errorReports: true,
    errorReportsDisclosed: false,
    screenNames: [],
    removedScreenNames: [],
    accountSites: {},
    restoredAccounts: [],
    onboarded: false,
    hud: null,
    replayer: null,
    replayerHud: null,
    statistics: null,
    oddsCalculator: null,
    money: null,
    dashboard: null,
    handList: null,
    reports: null,
    country: null,
    players: null,
    sites: {},
    unreadSites: [],
    overlay: {
      live: true,
      hudSites: null,
      pokerstarsTesting: false,
      positions: {},
      heroSeats: {},
      panelSize: "m",
      barAt: null,
      tableOnlyPositions: true,
    },
  };
}

const browser = browserStore.part("settings", () => ({ settings: null as Settings | null }));

function browserSettings(): Settings {
  browser.settings ??= defaultSettings();
  return browser.settings;
}

/** Changes the browser-mode settings in place and answers a copy of the result. */
export function changeBrowserSettings(change: (settings: Settings) => void): Settings {
  change(browserSettings());
  return structuredClone(browserSettings());
}

/**
 * The settings in a command's answer, with the defaults for keys it lacks; an
 * answer that is not an object is refused, so a caller handles it as a failure.
 */
export function settingsFromAnswer(answer: unknown): Settings {
  if (typeof answer !== "object" || answer === null || Array.isArray(answer)) {
    throw new Error("The back end answered something that is not the settings");
  }
  const defaults = defaultSettings();
  const given = answer as Partial<Settings>;
  return { ...defaults, ...given, overlay: { ...defaults.overlay, ...(given.overlay ?? {}) } };
}

/** The whole settings. */
export function getSettings(): Promise<Settings> {
  if (!inDesktopShell()) return Promise.resolve(structuredClone(browserSettings()));
  return callCommand("get_settings").then(settingsFromAnswer);
}

/** Changes the keys of the patch and answers the whole settings after the change. */
export function updateSettings(patch: SettingsPatch): Promise<Settings> {
  if (!inDesktopShell()) {
    browser.settings = { ...browserSettings(), ...structuredClone(patch) };
    return Promise.resolve(structuredClone(browser.settings));
  }
  return callCommand("update_settings", { patch }).then(settingsFromAnswer);
}

/**
 * Sends a patch without waiting: the window already shows the new value, so a
 * failure is only logged with `failure` and the screen keeps what it shows.
 */
export function saveSettings(patch: SettingsPatch, failure: string): void {
  updateSettings(patch).catch((error: unknown) => logError(failure, error));
}

const HUD_SETTINGS = "settings:hud";
const REPLAYER_SETTINGS = "settings:replayer";

/** Follows the HUD settings that other windows save; never fires in a browser. */
export function listenHudSettings(handler: (hud: unknown) => void): Promise<Unlisten> {
  return listenHere(HUD_SETTINGS, handler);
}

/** Follows the replayer settings that other windows save; never fires in a browser. */
export function listenReplayerSettings(handler: (replayer: unknown) => void): Promise<Unlisten> {
  return listenHere(REPLAYER_SETTINGS, handler);
}

type Values = Record<string, unknown>;

/**
 * The stored replayer value with only the keys that the user changed laid over
 * it (a key changed when its value after differs from its value before), so
 * that two windows changing different options at nearly the same time both keep
 * their change.
 */
export function mergeReplayer(stored: Values, before: Values, after: Values): Values {
  const merged = { ...stored };
  for (const [key, value] of Object.entries(after)) {
    if (JSON.stringify(value) !== JSON.stringify(before[key])) merged[key] = value;
  }
  return merged;
}

/**
 * Saves a change of the replayer settings: reads the settings afresh, passes the
 * stored value through the replayer's reader, merges and sends the result.
 */
export async function saveReplayerChange(
  before: Values,
  after: Values,
  readReplayer: (stored: unknown) => Values,
): Promise<void> {
  try {
    const settings = await getSettings();
    const replayer = mergeReplayer(readReplayer(settings.replayer), before, after);
    await updateSettings({ replayer });
  } catch (error) {
    logError("Could not save the replayer settings", error);
  }
}
