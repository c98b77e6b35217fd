// What a page served as index.html learns from its address, read once when it
// loads: whether it is the HUD window, the replay window (with its target) or
// the main window.

import { SITE_IDS, type SiteId } from "../settings";

/** A hand id, or the built-in example hand. */
export type ReplayTarget = number | "example";

export type WindowRole =
  | { kind: "hud"; seats: number | null }
  | { kind: "replay"; target: ReplayTarget; site: SiteId | null }
  | { kind: "main" };

/** The replay target of the address: "example", a safe integer hand id, or null. */
export function readReplayTarget(search: string = window.location.search): ReplayTarget | null {
  const value = new URLSearchParams(search).get("replay");
  if (value === null) return null;
  if (value === "example") return "example";
  if (value.trim() === "") return null;
  const id = Number(value);
  return Number.isSafeInteger(id) ? id : null;
}

/** The site of the replayed hand ("site"), when the address names one of the four. */
export function readReplaySite(search: string = window.location.search): SiteId | null {
  const value = new URLSearchParams(search).get("site");
  return (SITE_IDS as readonly (string | null)[]).includes(value) ? (value as SiteId) : null;
}

/** True when the address has the "hud" parameter, whatever its value. */
function readHudFlag(search: string = window.location.search): boolean {
  return new URLSearchParams(search).has("hud");
}

/** The "seats" parameter as a whole number above 0, or null. */
function readTableSize(search: string = window.location.search): number | null {
  const value = new URLSearchParams(search).get("seats");
  if (value === null || !/^\d+$/.test(value)) return null;
  const seats = Number(value);
  return Number.isSafeInteger(seats) && seats > 0 ? seats : null;
}

/** The window's role: HUD first, then a replay target, else the main window. */
export function readWindowRole(search: string = window.location.search): WindowRole {
  if (readHudFlag(search)) return { kind: "hud", seats: readTableSize(search) };
  const target = readReplayTarget(search);
  if (target !== null) return { kind: "replay", target, site: target === "example" ? null : readReplaySite(search) };
  return { kind: "main" };
}
