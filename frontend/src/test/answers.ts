// Answers of the back end as the tests build them: whole records of the
// command declarations' types, with the few fields a test cares about set.
import type { PlayerCounters } from "../frame/generated/commands";
import { STAT_IDS, type Counter, type StatId } from "../hud/catalogue";

/** A player's counters: every statistic at zero of zero but the given ones. */
export function counters(hands: number, given: Partial<Record<StatId, Counter>> = {}): PlayerCounters {
  const zero = Object.fromEntries(STAT_IDS.map((id) => [id, { count: 0, total: 0 }]));
  // Every name of STAT_IDS is a counter of the declarations (hud/catalogue checks it).
  return { ...zero, ...given, hands } as PlayerCounters;
}
