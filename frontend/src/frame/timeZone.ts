// The time zone in which a window shows dates: the zone chosen in the settings
// when the platform knows it, else the computer's own zone.

let chosen: string | null = null;

/** True when the platform's date formatter accepts the zone name. */
export function isValidZone(name: string): boolean {
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: name });
    return true;
  } catch {
    return false;
  }
}

/** The zone the platform reports for the computer. */
export function systemZone(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone;
}

/** Applies the stored zone at boot; an empty, missing or unknown name means automatic. */
export function applyTimeZoneAtBoot(stored: unknown): void {
  chosen = typeof stored === "string" && stored !== "" && isValidZone(stored) ? stored : null;
}

/** The chosen zone, or null for automatic. */
export function chosenZone(): string | null {
  return chosen;
}

/** The zone in force: the chosen one, else the system zone. */
export function zoneInForce(): string {
  return chosen ?? systemZone();
}
