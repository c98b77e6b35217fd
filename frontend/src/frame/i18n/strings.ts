// The string machinery: i18next set up once per page in the language chosen at
// load, with every English text as its own key. The language never changes while
// the page lives; choosing another stores it and reloads the page.
import i18next, { type FormatterModule, type i18n } from "i18next";
import { initReactI18next } from "react-i18next";
import { chooseLanguage, isLanguageCode, localeOf, type LanguageCode } from "./languages";
import { windowStore } from "../stores/stores";
import { formatPlaceholder } from "./placeholders";

/** Local storage key of the language the user chose. */
export const LANGUAGE_KEY = "tarsk-hud.language";

/** Every area of a language shares this one namespace. */
const NAMESPACE = "translation";

/** A resource file's keys and texts. */
export type Strings = Record<string, string>;

const page = windowStore.part("strings", () => ({
  language: "en" as LanguageCode,
  strings: i18next as i18n,
}));

const placeholderFormatter: FormatterModule = {
  type: "formatter",
  init: () => {},
  // Values that are not numbers pass through as they are (i18next handles a missing one).
  format: (value, _format, lng, options) =>
    formatPlaceholder(value, options?.interpolationkey as string | undefined, localeOf(lng ?? "en")) as string,
  add: () => {},
  addCached: () => {},
};

/**
 * Chooses the page's language and sets up the string machinery, ready before
 * the first render. A page does this once, when its first module loads.
 */
export function setUpStrings(
  stored: string | null = readStoredLanguage(),
  preferred: readonly string[] = platformLanguages(),
): LanguageCode {
  page.language = chooseLanguage(stored, preferred);
  page.strings = i18next.createInstance();
  void page.strings
    .use(placeholderFormatter)
    .use(initReactI18next)
    .init({
      lng: page.language,
      fallbackLng: "en",
      resources: {},
      ns: [NAMESPACE],
      defaultNS: NAMESPACE,
      initAsync: false,
      keySeparator: false,
      nsSeparator: false,
      returnNull: false,
      interpolation: { escapeValue: false, alwaysFormat: true },
      react: { useSuspense: false },
    });
  return page.language;
}

/**
 * Adds resource files, keyed by their path ("./locales/<code>/<area>.json"):
 * the path's third part names the language.
 */
export function registerResources(files: Record<string, Strings>): void {
  for (const [path, texts] of Object.entries(files)) {
    const code = path.split("/")[2];
    if (isLanguageCode(code)) page.strings.addResources(code, NAMESPACE, texts);
  }
}

/**
 * Loads and adds the resource files of the page's language and of English (the
 * fallback), keyed like `registerResources`; the other languages' files are
 * never fetched, which keeps them out of the page's start.
 */
export async function loadResources(files: Record<string, () => Promise<Strings>>): Promise<void> {
  const needed = Object.entries(files).filter(([path]) => {
    const code = path.split("/")[2];
    return code === page.language || code === "en";
  });
  const loaded = await Promise.all(needed.map(async ([path, load]) => [path, await load()] as const));
  registerResources(Object.fromEntries(loaded));
}

/** The text in the page's language with its placeholders filled. */
export function t(key: string, values?: Record<string, unknown>): string {
  return page.strings.t(key, values ?? {}) as string;
}

/**
 * Marks a key that is translated later, where it is used (tables of labels);
 * the strings check finds every key through this mark or through `t`.
 */
export function translatable(key: string): string {
  return key;
}

/** The page's language code. */
export function currentLanguage(): LanguageCode {
  return page.language;
}

/** The locale for the page's numbers and dates. */
export function currentLocale(): string {
  return localeOf(page.language);
}

/** How the page reloads; tests put a stand-in here, since a test page cannot reload. */
export const pageReload = { now: (): void => window.location.reload() };

/**
 * Switches to another language: stores the choice and reloads the page, which
 * then boots again in it. `beforeReload` runs only when the language changes.
 */
export function changeLanguage(code: LanguageCode, beforeReload: () => void = () => {}): void {
  if (code === page.language) return;
  beforeReload();
  try {
    window.localStorage.setItem(LANGUAGE_KEY, code);
  } catch {
    // The reload still happens; the page then follows the platform's languages.
  }
  pageReload.now();
}

/** Reloads this page when another window stores a different language. */
export function followOtherWindowsLanguage(): void {
  window.addEventListener("storage", (event) => {
    if (event.key === LANGUAGE_KEY && isLanguageCode(event.newValue) && event.newValue !== page.language) {
      pageReload.now();
    }
  });
}

function readStoredLanguage(): string | null {
  try {
    return window.localStorage.getItem(LANGUAGE_KEY);
  } catch {
    return null;
  }
}

function platformLanguages(): readonly string[] {
  if (typeof navigator === "undefined") return [];
  return navigator.languages?.length ? navigator.languages : [navigator.language];
}
