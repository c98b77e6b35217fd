// The 13 languages of the interface, in the order the Settings page lists them,
// and the locale that numbers and dates use for each.

export const LANGUAGES = [
  { code: "en", name: "English" },
  { code: "de", name: "Deutsch" },
  { code: "fr", name: "Français" },
  { code: "es", name: "Español" },
  { code: "it", name: "Italiano" },
  { code: "pl", name: "Polski" },
  { code: "pt", name: "Português" },
  { code: "nl", name: "Nederlands" },
  { code: "ro", name: "Română" },
  { code: "sv", name: "Svenska" },
  { code: "cs", name: "Čeština" },
  { code: "uk", name: "Українська" },
  { code: "ru", name: "Русский" },
] as const;

export type LanguageCode = (typeof LANGUAGES)[number]["code"];

const CODES: ReadonlySet<string> = new Set(LANGUAGES.map((language) => language.code));

/** True when the text is one of the 13 language codes. */
export function isLanguageCode(value: unknown): value is LanguageCode {
  return typeof value === "string" && CODES.has(value);
}

/** The locale for numbers and dates in a language. */
export function localeOf(code: string): string {
  if (code === "pt") return "pt-PT";
  if (code === "en" || !isLanguageCode(code)) return "en-US";
  return code;
}

/**
 * The language a page starts in: the stored choice when it is one of the 13,
 * else the first of the platform's preferred languages whose first two letters
 * name one, else English.
 */
export function chooseLanguage(stored: string | null, preferred: readonly string[]): LanguageCode {
  if (isLanguageCode(stored)) return stored;
  for (const language of preferred) {
    const code = language.slice(0, 2).toLowerCase();
    if (isLanguageCode(code)) return code;
  }
  return "en";
}
