// The time zone in which a window shows dates: the zone chosen in the settings
// when the platform knows it, else the computer's own zone. Choosing a zone is
// timeZone.ts's; what reads dates needs only this.
import { windowStore } from "../stores/stores";

/** How long the system zone read from the platform is kept. */
const SYSTEM_ZONE_LIFE_MS = 60_000;

const zone = windowStore.part("time zone", () => ({
  chosen: null as string | null,
  kept: null as { zone: string; readAt: number } | null,
}));

/** True when the platform's date formatter accepts the zone name. */
function isValidZone(name: string): boolean {
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: name });
    return true;
  } catch {
    return false;
  }
}

/** The zone the platform reports for the computer, read again once a minute. */
export function systemZone(now: number = Date.now()): string {
  if (zone.kept === null || now - zone.kept.readAt > SYSTEM_ZONE_LIFE_MS) {
    zone.kept = { zone: Intl.DateTimeFormat().resolvedOptions().timeZone, readAt: now };
  }
  return zone.kept.zone;
}

/** Reads a stored zone: a name the platform knows, else null (automatic). */
export function readZone(stored: unknown): string | null {
  return typeof stored === "string" && stored !== "" && isValidZone(stored) ? stored : null;
}

/** The chosen zone, or null for automatic. */
export function chosenZone(): string | null {
  return zone.chosen;
}

/** Makes the zone (null for automatic, else a name the platform knows) the chosen one. */
export function keepChosenZone(name: string | null): void {
  zone.chosen = name;
}

/** The zone in force: the chosen one, else the system zone. */
export function zoneInForce(): string {
  return zone.chosen ?? systemZone();
}
