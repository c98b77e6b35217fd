// The day clock that pages send with their queries: a moment and that moment's
// day in the zone in force. It stays the same all day long, so the same query
// keeps the same arguments and its cached answer can be reused; it is renewed
// when a check finds that the day has changed, and when the zone changes.
import { useSyncExternalStore } from "react";
import { dayOf, type DayString } from "./dates";

export interface Clock {
  nowMs: number;
  today: DayString;
}

/** How often the clock is checked while someone follows it. */
export const CLOCK_CHECK_MS = 60_000;

let shared: Clock | null = null;
let timer: ReturnType<typeof setInterval> | null = null;
const readers = new Set<() => void>();

/** The clock of a given moment. */
export function clockAt(moment: number): Clock {
  return { nowMs: moment, today: dayOf(moment) };
}

/** The shared clock; it starts as the clock of the moment it is first read. */
export function sharedClock(): Clock {
  shared ??= clockAt(Date.now());
  return shared;
}

/**
 * Renews the shared clock when today's day in the zone in force is not the
 * clock's day, and tells the readers; otherwise leaves it exactly as it was.
 * Comparing with the clock's own day (not with the day its moment has now)
 * means a clock made in another zone is renewed too.
 */
export function checkClock(now: number = Date.now()): void {
  const clock = sharedClock();
  if (dayOf(now) === clock.today) return;
  shared = clockAt(now);
  for (const reader of [...readers]) reader();
}

/** Checks the clock after a change of zone, so that "today" is the new zone's day. */
export function renewClockForZone(): void {
  if (shared !== null) checkClock();
}

function follow(onChange: () => void): () => void {
  readers.add(onChange);
  checkClock();
  timer ??= setInterval(() => checkClock(), CLOCK_CHECK_MS);
  return () => {
    readers.delete(onChange);
    if (readers.size === 0 && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
}

/** The shared clock, redrawing the caller when it is renewed. */
export function useClock(): Clock {
  return useSyncExternalStore(follow, sharedClock);
}

/** Forgets the shared clock; for tests. */
export function resetClockForTests(): void {
  shared = null;
}
