// The day clock that pages send with their queries: a moment and that moment's
// day in the zone in force. It stays the same all day long, so the same query
// keeps the same arguments and its cached answer can be reused; it is renewed
// when a check finds that the day has changed, and when the zone changes.
import { useSyncExternalStore } from "react";
import { windowStore } from "../stores/stores";
import { dayOf, type DayString } from "./dates";

export interface Clock {
  nowMs: number;
  today: DayString;
}

/** How often the clock is checked while someone follows it. */
export const CLOCK_CHECK_MS = 60_000;

const clock = windowStore.part(
  "day clock",
  () => ({
    shared: null as Clock | null,
    timer: null as ReturnType<typeof setInterval> | null,
    readers: new Set<() => void>(),
  }),
  (part) => {
    if (part.timer !== null) clearInterval(part.timer);
  },
);

/** The clock of a given moment. */
function clockAt(moment: number): Clock {
  return { nowMs: moment, today: dayOf(moment) };
}

/** The shared clock; it starts as the clock of the moment it is first read. */
export function sharedClock(): Clock {
  clock.shared ??= clockAt(Date.now());
  return clock.shared;
}

/**
 * Renews the shared clock when today's day in the zone in force is not the
 * clock's day, and tells the readers; otherwise leaves it exactly as it was.
 * Comparing with the clock's own day (not with the day its moment has now)
 * means a clock made in another zone is renewed too.
 */
export function checkClock(now: number = Date.now()): void {
  if (dayOf(now) === sharedClock().today) return;
  clock.shared = clockAt(now);
  for (const reader of [...clock.readers]) reader();
}

/** Checks the clock after a change of zone, so that "today" is the new zone's day. */
export function renewClockForZone(): void {
  if (clock.shared !== null) checkClock();
}

function follow(onChange: () => void): () => void {
  clock.readers.add(onChange);
  checkClock();
  clock.timer ??= setInterval(() => checkClock(), CLOCK_CHECK_MS);
  return () => {
    clock.readers.delete(onChange);
    if (clock.readers.size === 0 && clock.timer !== null) {
      clearInterval(clock.timer);
      clock.timer = null;
    }
  };
}

/** The shared clock, redrawing the caller when it is renewed. */
export function useClock(): Clock {
  return useSyncExternalStore(follow, sharedClock);
}

/** Forgets the shared clock; for tests. */
export function resetClockForTests(): void {
  clock.shared = null;
}
