// The window's named stores. Each module that keeps something between calls
// takes a part of one of them (namedStore.ts); resetStores() puts them all back.
import { namedStore } from "./namedStore";

/**
 * The window as a whole, shared by every page it shows: its theme, language,
 * time zone and day clock, its error hooks, the notice taken once per load and
 * the worker that counts the odds.
 */
export const windowStore = namedStore("window");

/**
 * What the back end answered and how current it is: the data generation and a
 * rebuild's progress, the query cache and its flights, the players lists, the
 * labels and notes, the main window's HUD look, the equity counted by the back
 * end and the all-in EV loop.
 */
export const dataStore = namedStore("data");

/**
 * The browser-mode stand-ins' state outside the desktop shell: the settings,
 * imports and site checks they answer with, and the sample modules loaded.
 */
export const browserStore = namedStore("browser");

/**
 * Values worked out once and kept because making them is dear: number and date
 * formats, zone offsets, country names, table models and panel places, the
 * players rows' looks and the list of time zones.
 */
export const memoStore = namedStore("memo");

