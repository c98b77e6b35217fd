// The user's country: the one chosen in the settings, else the one detected on
// this computer, from its time zone first and from the languages of the browser
// when the zone names no country. Nothing is looked up online.
import { currentLocale } from "../i18n/strings";
import { memoStore } from "../stores/stores";
import { systemZone } from "../time/zone";
import { COUNTRY_ZONES } from "./countryZones";

/** The settings' country value: the chosen code (null for the detected one) and the dismissed notices. */
export interface CountryChoice {
  chosen: string | null;
  dismissed: string[];
}

/** How many dismissed notices are kept. */
const MAX_DISMISSED = 200;

const ZONE_COUNTRY = new Map<string, string>(
  Object.entries(COUNTRY_ZONES).flatMap(([code, zones]) => zones.map((zone) => [zone, code] as const)),
);

/** True when the code is a country of the table. */
function isCountryCode(code: unknown): code is string {
  return typeof code === "string" && Object.hasOwn(COUNTRY_ZONES, code);
}

/** Every country code of the table. */
function countryCodes(): string[] {
  return Object.keys(COUNTRY_ZONES);
}

function regionOf(tag: string): string | null {
  try {
    return new Intl.Locale(tag).region ?? null;
  } catch {
    return null;
  }
}

/** The country of the zone, else of the first language (then the resolved locale) with a known region. */
export function detectCountry(
  zone: string = systemZone(),
  languages: readonly string[] = navigator.languages ?? [navigator.language],
  resolvedLocale: string = Intl.DateTimeFormat().resolvedOptions().locale,
): string | null {
  const byZone = ZONE_COUNTRY.get(zone);
  if (byZone !== undefined) return byZone;
  for (const tag of [...languages, resolvedLocale]) {
    const region = regionOf(tag);
    if (isCountryCode(region)) return region;
  }
  return null;
}

/** Reads the stored value leniently: an unknown code means automatic; only texts, at most 200, stay dismissed. */
export function readCountryChoice(stored: unknown): CountryChoice {
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return { chosen: null, dismissed: [] };
  const { chosen, dismissed } = stored as Record<string, unknown>;
  return {
    chosen: isCountryCode(chosen) ? chosen : null,
    dismissed: Array.isArray(dismissed)
      ? dismissed.filter((item): item is string => typeof item === "string").slice(0, MAX_DISMISSED)
      : [],
  };
}

const names = memoStore.cache<string, Intl.DisplayNames>("country names");

/** The country's name in the interface language. */
export function countryName(code: string): string {
  const locale = currentLocale();
  return names.get(locale, () => new Intl.DisplayNames([locale], { type: "region" })).of(code) ?? code;
}

/** Every country as {code, name}, sorted by name in the interface language's order. */
export function countriesByName(): { code: string; name: string }[] {
  const collator = new Intl.Collator(currentLocale());
  return countryCodes()
    .map((code) => ({ code, name: countryName(code) }))
    .sort((a, b) => collator.compare(a.name, b.name));
}
