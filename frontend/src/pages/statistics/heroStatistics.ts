// The answer of `hero_statistics` and how the Statistics page reads one
// statistic from it: the per-seat VPIP and PFR from their position's counters,
// everything else from the overall counters.
import { counterOf, statBands, type Bands, type Counter, type StatId, type UserThresholds } from "../../hud/catalogue";
import type { HeroStatistics as WireHeroStatistics } from "../../frame/generated/commands";

export type PositionKey = "ep" | "mp" | "co" | "btn" | "sb" | "bb";

export const POSITION_KEYS: readonly PositionKey[] = ["ep", "mp", "co", "btn", "sb", "bb"];

/** The hands list's position filter of each position column. */
export const HANDS_POSITION: Record<PositionKey, string> = { ep: "early", mp: "middle", co: "co", btn: "btn", sb: "sb", bb: "bb" };

const SUFFIX: Record<PositionKey, string> = { ep: "Ep", mp: "Mp", co: "Co", btn: "Btn", sb: "Sb", bb: "Bb" };

export type HeroStatistics = WireHeroStatistics;

/** The per-seat statistic of VPIP or PFR at a position ("vpipBtn"). */
export function seatStat(base: "vpip" | "pfr", position: PositionKey): StatId {
  return `${base}${SUFFIX[position]}` as StatId;
}

/** The position and base statistic of a per-seat statistic, or null for any other. */
function seatOf(id: StatId): { base: "vpip" | "pfr"; position: PositionKey } | null {
  const found = /^(vpip|pfr)(Ep|Mp|Co|Btn|Sb|Bb)$/.exec(id);
  if (found === null) return null;
  const position = POSITION_KEYS.find((key) => SUFFIX[key] === found[2]) as PositionKey;
  return { base: found[1] as "vpip" | "pfr", position };
}

/** The counter of a statistic over the answer. */
export function heroCounter(answer: HeroStatistics, id: StatId): Counter {
  const seat = seatOf(id);
  if (seat !== null) return counterOf(answer[seat.position], seat.base);
  return counterOf(answer.overall, id);
}

/** The counter of a statistic at one position. */
export function positionCounter(answer: HeroStatistics, id: StatId, position: PositionKey): Counter {
  return counterOf(answer[position], id);
}

/** The usual range of a statistic at a table size: the user's thresholds where set, else the catalogue's. */
export function usualRange(id: StatId, thresholds: UserThresholds | null, seats: number | null): Bands {
  return statBands(id, thresholds, seats);
}

/** The range a position cell is coloured against: the seat's per-seat statistic for VPIP and PFR, else the statistic's own. */
export function positionRange(id: StatId, position: PositionKey, thresholds: UserThresholds | null, seats: number | null): Bands {
  if (id === "vpip" || id === "pfr") return statBands(seatStat(id, position), thresholds, seats);
  return statBands(id, thresholds, seats);
}
