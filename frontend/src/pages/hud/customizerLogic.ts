// The customiser's rules: which statistics a table class shows and how a
// change reaches them, the colour thresholds the user sets per table size,
// the sample players of the threshold editor and of the previews.
import {
  builtInBands,
  hasTableSizeBands,
  sampleCounters,
  sampleTargets,
  SAMPLE_PLAYER,
  STATS,
  tableClassOf,
  validBands,
  type Bands,
  type PlayerCounters,
  type SampleTargets,
  type StatId,
  type TableClass,
} from "../../hud/catalogue";
import type { HudLook, PanelFormat } from "../../hud/look";
import { PANEL_FORMATS } from "../../hud/look";

export type ForTables = "all" | TableClass;

/** The size whose thresholds a table class edits. */
export const CLASS_SIZE: Record<TableClass, number> = { headsUp: 2, short: 3, sixMax: 6, fullRing: 9 };

/** The formats the picker offers: every one but the seat format. */
export const PICKABLE_FORMATS: readonly PanelFormat[] = PANEL_FORMATS.filter((format) => format !== "seatTarsk");

/** The statistics being edited: a class's own when it has them, else the look's. */
export function editedStats(look: HudLook, forTables: ForTables): { visibleStats: StatId[]; customStats: (StatId | null)[] } {
  const own = forTables === "all" ? undefined : look.statsByTable[forTables];
  return own ?? { visibleStats: look.visibleStats, customStats: look.customStats };
}

/** Writes a change of the shown statistics where it belongs: the look, or the class's entry (created from the current selection). */
export function withStats(look: HudLook, forTables: ForTables, change: { visibleStats?: StatId[]; customStats?: (StatId | null)[] }): HudLook {
  if (forTables === "all") return { ...look, ...change };
  const current = editedStats(look, forTables);
  return { ...look, statsByTable: { ...look.statsByTable, [forTables]: { ...current, ...change } } };
}

/** Turns a statistic on or off; turning one on empties a custom slot that held it. */
export function toggleStat(look: HudLook, forTables: ForTables, id: StatId, on: boolean): HudLook {
  const current = editedStats(look, forTables);
  const visibleStats = on ? [...current.visibleStats.filter((s) => s !== id), id] : current.visibleStats.filter((s) => s !== id);
  const customStats = on ? current.customStats.map((slot) => (slot === id ? null : slot)) : current.customStats;
  return withStats(look, forTables, { visibleStats, customStats });
}

export function setSlot(look: HudLook, forTables: ForTables, slot: number, id: StatId | null): HudLook {
  const customStats = [...editedStats(look, forTables).customStats];
  customStats[slot] = id;
  return withStats(look, forTables, { customStats });
}

/** Forgets a class's own statistics. */
export function dropClassStats(look: HudLook, tableClass: TableClass): HudLook {
  const { [tableClass]: _gone, ...rest } = look.statsByTable;
  return { ...look, statsByTable: rest };
}

/**
 * Choosing a thresholds size moves "Tables" to that size's class; the notice
 * shows when that changed it.
 */
export function followBandsSize(forTables: ForTables, size: number): { forTables: ForTables; moved: boolean } {
  if (forTables === "all") return { forTables, moved: false };
  const next = tableClassOf(size);
  return { forTables: next, moved: next !== forTables };
}

export type ThresholdOutcome = { kind: "invalid"; top: number } | { kind: "stored"; look: HudLook } | { kind: "unchanged" };

/** Applies two typed thresholds: the built-in pair removes the override, a valid other pair is stored. */
export function applyThresholds(look: HudLook, id: StatId, size: number, low: number, high: number): ThresholdOutcome {
  const stat = STATS[id];
  const pair: Bands = [low, high];
  if (!validBands(stat, pair)) return { kind: "invalid", top: stat.format === "percent" ? 100 : 20 };
  const key = String(size);
  const bySize = { ...look.statBandsBySize };
  const own = { ...bySize[key] };
  const builtIn = builtInBands(id, size);
  const current = own[id];
  if (builtIn[0] === low && builtIn[1] === high) {
    if (current === undefined) return { kind: "unchanged" };
    delete own[id];
  } else {
    if (current && current[0] === low && current[1] === high) return { kind: "unchanged" };
    own[id] = pair;
  }
  if (Object.keys(own).length === 0) delete bySize[key];
  else bySize[key] = own;
  return { kind: "stored", look: { ...look, statBandsBySize: bySize } };
}

/** Removes one override, or every override of a size. */
export function resetThresholds(look: HudLook, size: number, id: StatId | null): HudLook {
  const key = String(size);
  const bySize = { ...look.statBandsBySize };
  if (id === null) delete bySize[key];
  else {
    const own = { ...bySize[key] };
    delete own[id];
    if (Object.keys(own).length === 0) delete bySize[key];
    else bySize[key] = own;
  }
  return { ...look, statBandsBySize: bySize };
}

/** The sizes that have overrides, in order. */
export function sizesWithThresholds(look: HudLook): number[] {
  return Object.keys(look.statBandsBySize)
    .map(Number)
    .filter((size) => Object.keys(look.statBandsBySize[String(size)] ?? {}).length > 0)
    .sort((a, b) => a - b);
}

export type SampleKind = "nit" | "regular" | "fish" | "aggro";

const FACTORS: Record<SampleKind, Partial<Record<StatId, number>>> = {
  nit: { vpip: -0.6, pfr: -0.5, threeBet: -0.6, foldToThreeBet: 1.6, steal: -0.6, foldToSteal: 1.6, cbet: 0.3, foldToCbet: 1.5, af: 0.2, wtsd: -0.5, wsd: 1.4 },
  regular: {},
  fish: { vpip: 3, pfr: -0.4, threeBet: -0.6, foldToThreeBet: -0.6, steal: -0.5, foldToSteal: -0.6, cbet: -0.6, foldToCbet: -0.8, af: -0.8, wtsd: 1.8, wsd: -0.8 },
  aggro: { vpip: 1.4, pfr: 1.5, threeBet: 1.6, foldToThreeBet: -0.4, steal: 1.5, foldToSteal: -0.4, cbet: 1.5, foldToCbet: -0.3, af: 1.6, wtsd: 0.6, wsd: 0.3 },
};

// fourBet, foldToFourBet, squeeze, limp, checkRaise, wwsf
const FIXED: Record<SampleKind, readonly number[]> = {
  nit: [3, 80, 2, 4, 3, 38],
  regular: [9, 55, 7, 2, 8, 46],
  fish: [1, 30, 1, 38, 4, 36],
  aggro: [14, 45, 12, 1, 14, 52],
};

export const SAMPLE_NAMES: Record<SampleKind, string> = { nit: "FoldMachine", regular: "river_rat_88", fish: "luckyduck", aggro: "xX_aggro_Xx" };

/** The threshold editor's sample player of a kind at a table size, over 100 hands. */
export function thresholdSample(kind: SampleKind, size: number): PlayerCounters {
  const targets = {} as SampleTargets;
  const sized: (keyof SampleTargets)[] = ["vpip", "pfr", "threeBet", "foldToThreeBet", "steal", "foldToSteal", "cbet", "foldToCbet", "af", "wtsd", "wsd"];
  for (const id of sized) {
    if (!hasTableSizeBands(id)) continue;
    const [low, high] = builtInBands(id, size);
    const value = low + (FACTORS[kind][id] ?? 0.5) * (high - low);
    targets[id] = id === "af" ? Math.max(0.2, Math.round(value * 10) / 10) : Math.min(95, Math.max(1, Math.round(value)));
  }
  const [fourBet, foldToFourBet, squeeze, limp, checkRaise, wwsf] = FIXED[kind];
  Object.assign(targets, { fourBet, foldToFourBet, squeeze, limp, checkRaise, wwsf });
  return sampleCounters(100, targets);
}

/** The sample players of the table preview: name, hands and counters; the first is the user. */
export function previewPlayers(): { name: string; counters: PlayerCounters }[] {
  const riverRat = sampleTargets([23, 19, 8, 56, 64, 45, 2.8, 27, 52, 9, 55, 7, 2, 38, 62, 8, 46]);
  const foldMachine = sampleTargets([11, 9, 3, 74, 58, 62, 2.1, 22, 57, 3, 80, 2, 4, 18, 82, 3, 38]);
  const aggro = sampleTargets([31, 25, 12, 42, 76, 36, 3.9, 29, 47, 14, 45, 12, 1, 52, 48, 14, 52]);
  const andy = sampleTargets([61, 44, 19, 20, 88, 18, 5.6, 36, 39, 24, 20, 20, 10, 70, 30, 18, 55]);
  const guest = sampleTargets([42, 17, 33, 0, 100, 0, 1.5, 33, 100, 0, 0, 50, 25, 100, 0, 0, 50]);
  return [
    { name: "river_rat_88", counters: sampleCounters(2140, riverRat) },
    { name: "FoldMachine", counters: sampleCounters(860, foldMachine) },
    { name: SAMPLE_PLAYER.name, counters: sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets) },
    { name: "xX_aggro_Xx", counters: sampleCounters(1475, aggro) },
    { name: "ALLIN_ANDY", counters: sampleCounters(95, andy) },
    { name: "guest4471", counters: sampleCounters(12, guest) },
    { name: "TightTina", counters: sampleCounters(860, foldMachine) },
    { name: "grinder_99", counters: sampleCounters(2140, riverRat) },
    { name: "callstation7", counters: sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets) },
  ];
}

/** How many sample players the table preview seats for a class being edited. */
export function previewSeats(forTables: ForTables): number {
  switch (forTables) {
    case "headsUp":
      return 2;
    case "short":
      return 4;
    case "fullRing":
      return 9;
    default:
      return 6;
  }
}
