// The colour theme of a window: the mode from the settings ("light", "dark" or
// "system") becomes the theme in force, written to the root element's
// data-theme attribute, which the style sheets read. Other windows' choices
// arrive through the "theme:mode-changed" event.
import { listenAll } from "./events";
import { logError } from "./log";
import type { ThemeMode } from "./settings";

const LIGHT_QUERY = "(prefers-color-scheme: light)";
const MODE_CHANGED = "theme:mode-changed";

let mode: ThemeMode = "system";

/** Reads a theme mode; anything else counts as "system". */
export function readThemeMode(value: unknown): ThemeMode {
  return value === "light" || value === "dark" ? value : "system";
}

/** The platform's theme: light when it prefers a light colour scheme, else dark. */
export function systemTheme(): "light" | "dark" {
  const query = typeof window.matchMedia === "function" ? window.matchMedia(LIGHT_QUERY) : null;
  return query?.matches ? "light" : "dark";
}

/** The theme in force for the current mode. */
export function themeInForce(): "light" | "dark" {
  return mode === "system" ? systemTheme() : mode;
}

/** Applies the settings' mode before anything is drawn, and follows the platform and other windows. */
export function applyThemeAtBoot(stored: unknown): void {
  mode = readThemeMode(stored);
  if (typeof window.matchMedia === "function") {
    window.matchMedia(LIGHT_QUERY).addEventListener("change", writeTheme);
  }
  writeTheme();
  listenAll(MODE_CHANGED, (payload) => {
    mode = readThemeMode(payload);
    writeTheme();
  }).catch((error: unknown) => logError("Could not listen for the theme", error));
}

function writeTheme(): void {
  document.documentElement.dataset.theme = themeInForce();
}
