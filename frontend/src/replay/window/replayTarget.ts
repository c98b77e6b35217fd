// What the replay window shows and steps through: a stored hand (its id, and
// the site it was played on, since two sites may use the same number) or the
// built-in example hand; and the list of hands that previous and next step
// through. The opener writes both to local storage, shared by the main and
// replay windows; a hand written as a bare id (as older openers wrote it) is
// looked up without its site.
import type { SiteId } from "../../frame/settings";
import { SITE_IDS } from "../../frame/settings";

export interface HandRef {
  id: number;
  site: SiteId | null;
}

export type ReplayTarget = HandRef | "example";

export const LIST_KEY = "tarsk-hud:replay-list";
export const TARGET_KEY = "tarsk-hud:replay-target";

function isSite(value: unknown): value is SiteId {
  return typeof value === "string" && (SITE_IDS as readonly string[]).includes(value);
}

/** A hand reference from its stored form: a safe integer id, or {id, site}; null for anything else. */
export function readHandRef(value: unknown): HandRef | null {
  if (typeof value === "number") return Number.isSafeInteger(value) ? { id: value, site: null } : null;
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const { id, site } = value as Record<string, unknown>;
  if (typeof id !== "number" || !Number.isSafeInteger(id)) return null;
  return { id, site: isSite(site) ? site : null };
}

/** A target from its stored form: "example", or a hand reference. */
export function readTarget(value: unknown): ReplayTarget | null {
  return value === "example" ? "example" : readHandRef(value);
}

/** A target's stored form: "example", a bare id without a site, else {id, site}. */
export function writtenTarget(target: ReplayTarget): unknown {
  if (target === "example") return "example";
  return target.site === null ? target.id : { id: target.id, site: target.site };
}

export function sameTarget(a: ReplayTarget | null, b: ReplayTarget | null): boolean {
  if (a === "example" || b === "example" || a === null || b === null) return a === b;
  return a.id === b.id && (a.site === null || b.site === null || a.site === b.site);
}

function readStored(key: string): unknown {
  try {
    const text = window.localStorage.getItem(key);
    return text === null ? null : JSON.parse(text);
  } catch {
    return null;
  }
}

/** The stored list: only the hands that read, in order; nothing readable gives an empty list. */
export function readStoredList(): HandRef[] {
  const stored = readStored(LIST_KEY);
  if (!Array.isArray(stored)) return [];
  return stored.flatMap((entry) => {
    const ref = readHandRef(entry);
    return ref === null ? [] : [ref];
  });
}

export function readStoredTarget(): ReplayTarget | null {
  return readTarget(readStored(TARGET_KEY));
}

/** Stores the list, then the target; storage that cannot be written is passed over. */
export function storeReplay(target: ReplayTarget, list: readonly HandRef[]): void {
  try {
    window.localStorage.setItem(LIST_KEY, JSON.stringify(list.map((entry) => writtenTarget(entry))));
    window.localStorage.setItem(TARGET_KEY, JSON.stringify(writtenTarget(target)));
  } catch {
    // The window still opens on the target its address names.
  }
}

/** The target's place in the list, or -1 (the example is in no list). */
export function placeInList(list: readonly HandRef[], target: ReplayTarget): number {
  if (target === "example") return -1;
  return list.findIndex((entry) => sameTarget(entry, target));
}

/** The replay window's address for a target. */
export function replayAddress(target: ReplayTarget): string {
  if (target === "example") return "index.html?replay=example";
  return target.site === null ? `index.html?replay=${target.id}` : `index.html?replay=${target.id}&site=${target.site}`;
}
