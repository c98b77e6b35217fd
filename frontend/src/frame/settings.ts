// The front-end's side of the user's settings: the defaults it falls back on,
// and the two command wrappers that read them whole and change them by patch.
// Outside the desktop shell an in-memory copy of the defaults answers instead.
import { callCommand, inDesktopShell } from "./commands";

export type ThemeMode = "light" | "dark" | "system";
export type SiteId = "pokerstars" | "winamax" | "partypoker" | "ggpoker";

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
  screenNames: unknown[];
  removedScreenNames: unknown[];
  accountSites: Record<string, unknown>;
  restoredAccounts: unknown[];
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
  unreadSites: unknown[];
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

let browserStore: Settings | null = null;

function browserSettings(): Settings {
  browserStore ??= defaultSettings();
  return browserStore;
}

/** The whole settings. */
export function getSettings(): Promise<Settings> {
  if (!inDesktopShell()) return Promise.resolve(structuredClone(browserSettings()));
  return callCommand<Settings>("get_settings");
}

/** Changes the keys of the patch and answers the whole settings after the change. */
export function updateSettings(patch: SettingsPatch): Promise<Settings> {
  if (!inDesktopShell()) {
    browserStore = { ...browserSettings(), ...structuredClone(patch) };
    return Promise.resolve(structuredClone(browserStore));
  }
  return callCommand<Settings>("update_settings", { patch });
}
