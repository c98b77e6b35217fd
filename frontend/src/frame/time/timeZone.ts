// The time zone in which a window shows dates: the zone chosen in the settings
// when the platform knows it, else the computer's own zone. Choosing a zone
// applies it at once in this window, renews the day clock and saves it; other
// windows take it up the next time they open.
import { useSyncExternalStore } from "react";
import { logError } from "../log";
import { updateSettings } from "../settings";
import { renewClockForZone } from "./clock";

/** How long the system zone read from the platform is kept. */
const SYSTEM_ZONE_LIFE_MS = 60_000;

export interface ZoneState {
  /** The chosen zone, or null for automatic. */
  chosen: string | null;
  /** The zone in force: the chosen one, else the system zone. */
  shown: string;
  /** The computer's zone. */
  system: string;
}

let chosen: string | null = null;
let kept: { zone: string; readAt: number } | null = null;
let snapshot: ZoneState | null = null;
const readers = new Set<() => void>();

/** True when the platform's date formatter accepts the zone name. */
export function isValidZone(name: string): boolean {
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: name });
    return true;
  } catch {
    return false;
  }
}

/** The zone the platform reports for the computer, read again once a minute. */
export function systemZone(now: number = Date.now()): string {
  if (kept === null || now - kept.readAt > SYSTEM_ZONE_LIFE_MS) {
    kept = { zone: Intl.DateTimeFormat().resolvedOptions().timeZone, readAt: now };
  }
  return kept.zone;
}

/** Reads a stored zone: a name the platform knows, else null (automatic). */
export function readZone(stored: unknown): string | null {
  return typeof stored === "string" && stored !== "" && isValidZone(stored) ? stored : null;
}

/** Applies the stored zone at boot; an empty, missing or unknown name means automatic. */
export function applyTimeZoneAtBoot(stored: unknown): void {
  chosen = readZone(stored);
  snapshot = null;
  renewClockForZone();
}

/** The chosen zone, or null for automatic. */
export function chosenZone(): string | null {
  return chosen;
}

/** The zone in force: the chosen one, else the system zone. */
export function zoneInForce(): string {
  return chosen ?? systemZone();
}

/**
 * Makes the zone (null for automatic) the zone of every date this window shows,
 * tells the readers, renews the day clock for the new zone and saves the choice
 * (the empty text for automatic).
 */
export function chooseZone(zone: string | null): void {
  chosen = zone === null ? null : readZone(zone);
  snapshot = null;
  for (const reader of [...readers]) reader();
  renewClockForZone();
  updateSettings({ timeZone: chosen ?? "" }).catch((error: unknown) =>
    logError("Could not save the time zone", error),
  );
}

function zoneState(): ZoneState {
  snapshot ??= { chosen, shown: zoneInForce(), system: systemZone() };
  return snapshot;
}

function follow(onChange: () => void): () => void {
  readers.add(onChange);
  return () => readers.delete(onChange);
}

/** {chosen, shown, system}, redrawing the caller when the zone is chosen. */
export function useTimeZone(): ZoneState {
  return useSyncExternalStore(follow, zoneState);
}
