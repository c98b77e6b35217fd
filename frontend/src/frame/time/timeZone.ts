// Choosing the time zone in which a window shows dates (zone.ts holds the zone
// in force). Choosing a zone applies it at once in this window, renews the day
// clock and saves it; other windows take it up the next time they open.
import { useSyncExternalStore } from "react";
import { logError } from "../log";
import { updateSettings } from "../settings";
import { windowStore } from "../stores/stores";
import { renewClockForZone } from "./clock";
import { chosenZone, keepChosenZone, readZone, systemZone, zoneInForce } from "./zone";

export interface ZoneState {
  /** The chosen zone, or null for automatic. */
  chosen: string | null;
  /** The zone in force: the chosen one, else the system zone. */
  shown: string;
  /** The computer's zone. */
  system: string;
}

const followers = windowStore.part("time zone followers", () => ({
  snapshot: null as ZoneState | null,
  readers: new Set<() => void>(),
}));

/** Applies the stored zone at boot; an empty, missing or unknown name means automatic. */
export function applyTimeZoneAtBoot(stored: unknown): void {
  keepChosenZone(readZone(stored));
  followers.snapshot = null;
  renewClockForZone();
}

/**
 * Makes the zone (null for automatic) the zone of every date this window shows,
 * tells the readers, renews the day clock for the new zone and saves the choice
 * (the empty text for automatic).
 */
export function chooseZone(zone: string | null): void {
  keepChosenZone(zone === null ? null : readZone(zone));
  followers.snapshot = null;
  for (const reader of [...followers.readers]) reader();
  renewClockForZone();
  updateSettings({ timeZone: chosenZone() ?? "" }).catch((error: unknown) =>
    logError("Could not save the time zone", error),
  );
}

function zoneState(): ZoneState {
  followers.snapshot ??= { chosen: chosenZone(), shown: zoneInForce(), system: systemZone() };
  return followers.snapshot;
}

function follow(onChange: () => void): () => void {
  followers.readers.add(onChange);
  return () => followers.readers.delete(onChange);
}

/** {chosen, shown, system}, redrawing the caller when the zone is chosen. */
export function useTimeZone(): ZoneState {
  return useSyncExternalStore(follow, zoneState);
}
