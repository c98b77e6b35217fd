// The colour theme of a window: the mode from the settings ("light", "dark" or
// "system") becomes the theme in force, written to the root element's
// data-theme attribute, which the style sheets read. A mode chosen in any window
// reaches every other one through the "theme:mode-changed" event, so all open
// windows change colour together without a reload.
import { useSyncExternalStore } from "react";
import { listenAll, sendToAll } from "./events";
import { logError } from "./log";
import { updateSettings, type ThemeMode } from "./settings";
import { windowStore } from "./stores/stores";

const LIGHT_QUERY = "(prefers-color-scheme: light)";
const MODE_CHANGED = "theme:mode-changed";

export type Theme = "light" | "dark";

export interface ThemeState {
  mode: ThemeMode;
  system: Theme;
}

const theme = windowStore.part("theme", () => ({
  mode: "system" as ThemeMode,
  snapshot: null as ThemeState | null,
  readers: new Set<() => void>(),
}));

/** Reads a theme mode; anything else counts as "system". */
function readThemeMode(value: unknown): ThemeMode {
  return value === "light" || value === "dark" ? value : "system";
}

/** The platform's theme: light when it prefers a light colour scheme, else dark. */
function systemTheme(): Theme {
  const query = typeof window.matchMedia === "function" ? window.matchMedia(LIGHT_QUERY) : null;
  return query?.matches ? "light" : "dark";
}

/** The theme in force for the current mode. */
export function themeInForce(): Theme {
  return theme.mode === "system" ? systemTheme() : theme.mode;
}

/** Applies the settings' mode before anything is drawn, and follows the platform and other windows. */
export function applyThemeAtBoot(stored: unknown): void {
  theme.mode = readThemeMode(stored);
  if (typeof window.matchMedia === "function") {
    window.matchMedia(LIGHT_QUERY).addEventListener("change", showTheme);
  }
  showTheme();
  listenAll(MODE_CHANGED, (payload) => {
    theme.mode = readThemeMode(payload);
    showTheme();
  }).catch((error: unknown) => logError("Could not listen for the theme", error));
}

/** Takes the mode in this window, tells the other windows and saves it. */
export function setThemeMode(next: ThemeMode): void {
  theme.mode = next;
  showTheme();
  sendToAll(MODE_CHANGED, next).catch((error: unknown) =>
    logError("Could not tell the other windows of the theme", error),
  );
  updateSettings({ themeMode: next }).catch((error: unknown) => logError("Could not save the theme", error));
}

/**
 * The mode a quick switch moves to: from "system" the opposite of the system
 * theme; from the mode that equals the system theme back to "system"; from the
 * other mode its opposite.
 */
export function nextThemeMode(current: ThemeMode, system: Theme): ThemeMode {
  const opposite = (theme: Theme): Theme => (theme === "light" ? "dark" : "light");
  if (current === "system") return opposite(system);
  if (current === system) return "system";
  return opposite(current);
}

/** {mode, system}, redrawing the caller when either changes. */
export function useThemeState(): ThemeState {
  return useSyncExternalStore(follow, themeState);
}

function themeState(): ThemeState {
  theme.snapshot ??= { mode: theme.mode, system: systemTheme() };
  return theme.snapshot;
}

function follow(onChange: () => void): () => void {
  theme.readers.add(onChange);
  return () => theme.readers.delete(onChange);
}

function showTheme(): void {
  document.documentElement.dataset.theme = themeInForce();
  theme.snapshot = null;
  for (const reader of [...theme.readers]) reader();
}

/** The theme in force, redrawing the caller when it changes. */
export function useTheme(): Theme {
  const state = useThemeState();
  return state.mode === "system" ? state.system : state.mode;
}
