// Date and time in a zone: offsets, the moment of a wall time, day strings,
// zone labels and the date formatters of the current locale. Offsets are kept
// per zone and quarter hour and formatters per locale, zone and options, since
// long lists format many dates.
import { currentLocale } from "../i18n/strings";
import { memoStore } from "../stores/stores";
import { systemZone, zoneInForce } from "./zone";

/** A day written as year-month-day ("2026-01-31"). */
export type DayString = string;

/** A poker site's printed time: its local wall time and the label of its zone. */
export interface SiteTime {
  local: string;
  zone: string;
}

const SLOT_MS = 900_000;
const MAX_OFFSETS = 20_000;
const MINUTE_MS = 60_000;

const offsets = memoStore.cache<string, number>("zone offsets", MAX_OFFSETS);
const formatters = memoStore.cache<string, Intl.DateTimeFormat>("date formats");

/** The kept formatter for the locale, zone and options. */
export function dateFormatter(
  options: Intl.DateTimeFormatOptions,
  zone: string = zoneInForce(),
  locale: string = currentLocale(),
): Intl.DateTimeFormat {
  const key = `${locale} ${zone} ${JSON.stringify(options)}`;
  return formatters.get(key, () => new Intl.DateTimeFormat(locale, { ...options, timeZone: zone }));
}

function numericParts(moment: number, zone: string): Record<string, number> {
  const format = dateFormatter(
    {
      year: "numeric",
      month: "numeric",
      day: "numeric",
      hour: "numeric",
      minute: "numeric",
      second: "numeric",
      hourCycle: "h23",
    },
    zone,
    "en-US",
  );
  const parts: Record<string, number> = {};
  for (const part of format.formatToParts(moment)) {
    if (part.type !== "literal") parts[part.type] = Number(part.value);
  }
  return parts;
}

function computeOffset(moment: number, zone: string): number {
  const p = numericParts(moment, zone);
  const asUtc = Date.UTC(p.year, p.month - 1, p.day, p.hour, p.minute, p.second);
  return Math.round((asUtc - moment) / MINUTE_MS);
}

/** The zone's offset from UTC in minutes at the moment, found once per quarter hour. */
export function zoneOffsetMinutes(zone: string, moment: number): number {
  const slot = Math.floor(moment / SLOT_MS);
  const key = `${zone} ${slot}`;
  return offsets.get(key, () => computeOffset(slot * SLOT_MS, zone));
}

/** How many offsets are kept; for tests of the bound. */
export function keptOffsets(): number {
  return offsets.size;
}

/** The moment at which a wall time in the zone happens (a skipped hour still gives one). */
export function momentOfWallTime(
  year: number,
  month: number,
  day: number,
  hour: number,
  minute: number,
  second: number,
  zone: string = zoneInForce(),
): number {
  const firstGuess = Date.UTC(year, month - 1, day, hour, minute, second);
  const secondGuess = firstGuess - zoneOffsetMinutes(zone, firstGuess) * MINUTE_MS;
  return firstGuess - zoneOffsetMinutes(zone, secondGuess) * MINUTE_MS;
}

const SITE_ZONES: Record<string, string> = {
  ET: "America/New_York",
  CET: "Europe/Paris",
  GMT: "UTC",
  UTC: "UTC",
};

/** The moment of a site's printed time; an unknown zone label reads the time as UTC. */
export function siteTimeMoment(time: SiteTime): number {
  const [year, month, day, hour = 0, minute = 0, second = 0] = time.local
    .split(/\D+/)
    .filter((part) => part !== "")
    .map(Number);
  const zone = time.zone === "local" ? systemZone() : (SITE_ZONES[time.zone] ?? "UTC");
  return momentOfWallTime(year, month, day, hour, minute, second, zone);
}

/** The day string of the moment in the zone. */
export function dayOf(moment: number, zone: string = zoneInForce()): DayString {
  const format = dateFormatter({ year: "numeric", month: "2-digit", day: "2-digit" }, zone, "en-US");
  const parts: Record<string, string> = {};
  for (const part of format.formatToParts(moment)) parts[part.type] = part.value;
  return `${parts.year.padStart(4, "0")}-${parts.month}-${parts.day}`;
}

/** The moment at which the day starts in the zone. */
export function startOfDay(day: DayString, zone: string = zoneInForce()): number {
  const [year, month, date] = day.split("-").map(Number);
  return momentOfWallTime(year, month, date, 0, 0, 0, zone);
}

/** "UTC", or "UTC" with the sign, the hours and ":mm" when there are minutes (UTC+5:30). */
export function offsetLabel(zone: string = zoneInForce(), moment: number = Date.now()): string {
  const offset = zoneOffsetMinutes(zone, moment);
  if (offset === 0) return "UTC";
  const size = Math.abs(offset);
  const hours = Math.floor(size / 60);
  const minutes = size % 60;
  return `UTC${offset < 0 ? "-" : "+"}${hours}${minutes === 0 ? "" : `:${String(minutes).padStart(2, "0")}`}`;
}

/** Paris (Europe), Argentina / Buenos Aires (America); a name without "/" with blanks for "_". */
export function zoneDisplayName(zone: string): string {
  const parts = zone.split("/").map((part) => part.replaceAll("_", " "));
  if (parts.length === 1) return parts[0];
  return `${parts.slice(1).join(" / ")} (${parts[0]})`;
}

/** The zone's display name, " · " and its offset label now. */
export function zoneLabel(zone: string, moment: number = Date.now()): string {
  return `${zoneDisplayName(zone)} · ${offsetLabel(zone, moment)}`;
}

/** Every zone the platform supports. */
export function allZones(): string[] {
  try {
    return Intl.supportedValuesOf("timeZone");
  } catch {
    return [systemZone()];
  }
}
