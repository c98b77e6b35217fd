// The one definition of every player statistic the application shows: label,
// name, explanation, formula, number format, colour bands (by table size where
// the game changes with the number of seats), the direction that reads as
// aggressive and the words for both ends of the scale. The back end sends only
// {count, total} pairs, one per statistic under the same key; everything here
// turns such a pair into a number, a text and a colour tone. Used by the
// overlay page, the HUD customiser and the statistics and player pages.
import { formatFixed, formatNumber, formatPercent } from "../frame/format";
import { t, translatable } from "../frame/i18n/strings";

/** The 43 statistics, in their fixed order (also the order of lists by category). */
export const STAT_IDS = [
  "vpip",
  "pfr",
  "threeBet",
  "foldToThreeBet",
  "fourBet",
  "foldToFourBet",
  "squeeze",
  "limp",
  "steal",
  "foldToSteal",
  "cbet",
  "foldToCbet",
  "checkRaise",
  "af",
  "wwsf",
  "afFlop",
  "afTurn",
  "afRiver",
  "turnCbet",
  "foldToTurnCbet",
  "stealCo",
  "stealBtn",
  "stealSb",
  "foldToStealBtn",
  "foldToStealSb",
  "cbetIp",
  "cbetOop",
  "foldToCbetIp",
  "foldToCbetOop",
  "wtsd",
  "wsd",
  "vpipEp",
  "pfrEp",
  "vpipMp",
  "pfrMp",
  "vpipCo",
  "pfrCo",
  "vpipBtn",
  "pfrBtn",
  "vpipSb",
  "pfrSb",
  "vpipBb",
  "pfrBb",
] as const;

export type StatId = (typeof STAT_IDS)[number];
export type StatCategory = "preflop" | "postflop" | "showdown" | "position";
type StatFormat = "percent" | "ratio";
export type Tone = "cold" | "neutral" | "hot";
/** [low, high]: below low is one tone, from high on the other. */
export type Bands = readonly [number, number];

/** One statistic. Texts are English keys of the string tables; read them through `statName` and friends. */
export interface HudStat {
  id: StatId;
  label: string;
  name: string;
  category: StatCategory;
  description: string;
  formula: string;
  format: StatFormat;
  bands: Bands;
  higherIs: "hot" | "cold";
  scaleLabels: readonly [string, string];
  /** For the positional statistics: the position filled into name, description and formula. */
  position?: { short: string; phrase: string };
}

/** A {count, total} pair of the back end's counters. */
export interface Counter {
  count: number;
  total: number;
}

/** A player's counters as the back end writes them: the hands, then one pair per statistic. */
export type PlayerCounters = { hands: number } & Partial<Record<StatId, Counter>>;

export const CATEGORIES: readonly StatCategory[] = ["preflop", "postflop", "showdown", "position"];

const CATEGORY_TITLES: Record<StatCategory, string> = {
  preflop: translatable("Preflop"),
  postflop: translatable("Postflop"),
  showdown: translatable("Showdown"),
  position: translatable("By position"),
};

/** The title of a category, in the page's language. */
export function categoryTitle(category: StatCategory): string {
  return t(CATEGORY_TITLES[category]);
}

type Written = Omit<HudStat, "id" | "position">;

const TIGHT_LOOSE = [translatable("Tight"), translatable("Loose")] as const;
const PASSIVE_AGGRESSIVE = [translatable("Passive"), translatable("Aggressive")] as const;
const NEVER_FOLDS = [translatable("Never folds"), translatable("Folds a lot")] as const;
const STEALS = [translatable("Rarely steals"), translatable("Steals a lot")] as const;
const DEFENDS = [translatable("Defends"), translatable("Folds a lot")] as const;
const BETS = [translatable("Bets real hands"), translatable("Bets everything")] as const;

function stat(
  label: string,
  name: string,
  category: StatCategory,
  format: StatFormat,
  bands: Bands,
  higherIs: "hot" | "cold",
  scaleLabels: readonly [string, string],
  description: string,
  formula: string,
): Written {
  return { label, name, category, description, formula, format, bands, higherIs, scaleLabels };
}

const WRITTEN: Record<Exclude<StatId, `${"vpip" | "pfr"}${PositionSuffix}`>, Written> = {
  vpip: stat("VPIP", translatable("Voluntarily Put $ In Pot"), "preflop", "percent", [20, 28], "hot", TIGHT_LOOSE,
    translatable("How often the player voluntarily puts money in preflop."),
    translatable("Hands where they called or raised preflop ÷ hands dealt. Posting a blind does not count.")),
  pfr: stat("PFR", translatable("Preflop Raise"), "preflop", "percent", [16, 22], "hot", PASSIVE_AGGRESSIVE,
    translatable("How often the player raises preflop."),
    translatable("Hands where they raised preflop ÷ hands dealt, the same hands as VPIP, so it is never higher than VPIP.")),
  threeBet: stat("3B", translatable("3-Bet"), "preflop", "percent", [5, 9], "hot",
    [translatable("Premiums only"), translatable("3-bets light")],
    translatable("How often the player re-raises when facing an open raise."),
    translatable("Times they re-raised a preflop raise ÷ times they faced one, unless it put them all-in.")),
  foldToThreeBet: stat("F3B", translatable("Fold to 3-Bet"), "preflop", "percent", [55, 65], "cold", NEVER_FOLDS,
    translatable("How often the player folds after opening and facing a 3-bet."),
    translatable("Times they folded to a 3-bet after raising ÷ times they were 3-bet.")),
  fourBet: stat("4B", translatable("4-Bet"), "preflop", "percent", [6, 12], "hot",
    [translatable("Premiums only"), translatable("4-bets light")],
    translatable("How often the player raises again when their own raise is re-raised."),
    translatable("Times they raised again preflop after their raise was re-raised ÷ times it was.")),
  foldToFourBet: stat("F4B", translatable("Fold to 4-Bet"), "preflop", "percent", [45, 65], "cold", NEVER_FOLDS,
    translatable("How often the player folds after 3-betting and facing a 4-bet."),
    translatable("Times they folded to a 4-bet after 3-betting ÷ times they were 4-bet.")),
  squeeze: stat("SQZ", translatable("Squeeze"), "preflop", "percent", [4, 10], "hot",
    [translatable("Premiums only"), translatable("Squeezes light")],
    translatable("How often the player re-raises an open raise that somebody has called."),
    translatable("Times they re-raised a raise and a caller preflop ÷ times they faced one.")),
  limp: stat("LMP", translatable("Limp"), "preflop", "percent", [7, 20], "hot",
    [translatable("Raises or folds"), translatable("Limps a lot")],
    translatable("How often the player just calls before the flop when nobody has raised, behind other limpers too."),
    translatable("Times they called at their first decision in a pot nobody had raised ÷ those first decisions that were not a raise: folds, calls and the big blind’s checks.")),
  steal: stat("STL", translatable("Steal Attempt"), "preflop", "percent", [38, 48], "hot", STEALS,
    translatable("How often the player raises first in from the button or small blind."),
    translatable("Times they raised first in from the button or the small blind ÷ times it was folded to them there.")),
  foldToSteal: stat("FST", translatable("Fold to Steal"), "preflop", "percent", [59, 69], "cold", DEFENDS,
    translatable("How often the player folds the big blind to a raise from the button or small blind."),
    translatable("Times they folded the big blind to a steal attempt ÷ times they faced one.")),
  cbet: stat("CB", translatable("Flop Continuation Bet"), "postflop", "percent", [55, 72], "hot", BETS,
    translatable("How often the preflop aggressor bets the flop when given the chance."),
    translatable("Times they bet the flop as the preflop raiser ÷ times they could have.")),
  foldToCbet: stat("FCB", translatable("Fold to Flop C-Bet"), "postflop", "percent", [45, 60], "cold", NEVER_FOLDS,
    translatable("How often the player folds when facing a flop continuation bet."),
    translatable("Times they folded to a flop continuation bet ÷ times they faced one.")),
  checkRaise: stat("CR", translatable("Check-Raise"), "postflop", "percent", [6, 14], "hot",
    [translatable("Strong hands only"), translatable("Check-raises a lot")],
    translatable("How often the player raises after checking and facing a bet, after the flop."),
    translatable("Hands where they raised after checking and facing a bet postflop ÷ hands where they checked and faced one, once a hand.")),
  af: stat("AF", translatable("Aggression Factor"), "postflop", "ratio", [2, 3.5], "hot", PASSIVE_AGGRESSIVE,
    translatable("Postflop hands with a bet or raise / hands with a call."),
    translatable("Hands where they bet or raised after the flop ÷ hands where they called after the flop, each hand once however many times. A ratio, not a percentage; checks and folds are ignored.")),
  wwsf: stat("WWSF", translatable("Won When Saw Flop"), "postflop", "percent", [40, 50], "hot",
    [translatable("Gives up"), translatable("Takes pots")],
    translatable("How often the player wins the pot after seeing the flop, showdown or not."),
    translatable("Times they won money after seeing the flop, ending the hand ahead ÷ times they saw a flop.")),
  afFlop: stat("FAF", translatable("Flop Aggression Factor"), "postflop", "ratio", [1.8, 3.2], "hot", PASSIVE_AGGRESSIVE,
    translatable("Hands with a bet or raise on the flop, against hands with a call there."),
    translatable("Hands where they bet or raised on the flop ÷ hands where they called on the flop, each hand once. A ratio, not a percentage; checks and folds are ignored.")),
  afTurn: stat("TAF", translatable("Turn Aggression Factor"), "postflop", "ratio", [1.5, 2.8], "hot", PASSIVE_AGGRESSIVE,
    translatable("Hands with a bet or raise on the turn, against hands with a call there."),
    translatable("Hands where they bet or raised on the turn ÷ hands where they called on the turn, each hand once. A ratio, not a percentage; checks and folds are ignored.")),
  afRiver: stat("RAF", translatable("River Aggression Factor"), "postflop", "ratio", [1.2, 2.5], "hot", PASSIVE_AGGRESSIVE,
    translatable("Hands with a bet or raise on the river, against hands with a call there."),
    translatable("Hands where they bet or raised on the river ÷ hands where they called on the river, each hand once. A ratio, not a percentage; checks and folds are ignored.")),
  turnCbet: stat("TCB", translatable("Turn Continuation Bet"), "postflop", "percent", [45, 60], "hot",
    [translatable("Gives up"), translatable("Fires again")],
    translatable("How often the player bets the turn again after a flop c-bet, even one that was raised and called."),
    translatable("Times they bet the turn after c-betting the flop ÷ times they could have.")),
  foldToTurnCbet: stat("FTCB", translatable("Fold to Turn C-Bet"), "postflop", "percent", [35, 50], "cold", NEVER_FOLDS,
    translatable("How often the player folds when the flop c-bettor bets the turn again."),
    translatable("Times they folded to a turn continuation bet ÷ times they faced one.")),
  stealCo: stat("ST-CO", translatable("Steal Attempt from the cutoff"), "position", "percent", [25, 35], "hot", STEALS,
    translatable("How often the player raises first in from the cutoff."),
    translatable("Times they raised first in from the cutoff ÷ times it was folded to them there. Not part of Steal Attempt, which counts the button and the small blind.")),
  stealBtn: stat("ST-BTN", translatable("Steal Attempt from the button"), "position", "percent", [38, 52], "hot", STEALS,
    translatable("How often the player raises first in from the button."),
    translatable("Times they raised first in from the button ÷ times it was folded to them there.")),
  stealSb: stat("ST-SB", translatable("Steal Attempt from the small blind"), "position", "percent", [30, 45], "hot", STEALS,
    translatable("How often the player raises first in from the small blind."),
    translatable("Times they raised first in from the small blind ÷ times it was folded to them there.")),
  foldToStealBtn: stat("FvBTN", translatable("Fold to Steal from the button"), "position", "percent", [45, 60], "cold", DEFENDS,
    translatable("How often the player folds the big blind to a steal attempt from the button."),
    translatable("Times they folded the big blind to a steal attempt from the button ÷ times they faced one.")),
  foldToStealSb: stat("FvSB", translatable("Fold to Steal from the small blind"), "position", "percent", [35, 50], "cold", DEFENDS,
    translatable("How often the player folds the big blind to a steal attempt from the small blind."),
    translatable("Times they folded the big blind to a steal attempt from the small blind ÷ times they faced one.")),
  cbetIp: stat("CB-IP", translatable("Flop C-Bet in position"), "postflop", "percent", [55, 75], "hot", BETS,
    translatable("How often the preflop aggressor bets the flop when given the chance, acting last there."),
    translatable("Times they bet the flop as the preflop raiser, in position ÷ times they could have there.")),
  cbetOop: stat("CB-OOP", translatable("Flop C-Bet out of position"), "postflop", "percent", [40, 60], "hot", BETS,
    translatable("How often the preflop aggressor bets the flop when given the chance, not acting last there."),
    translatable("Times they bet the flop as the preflop raiser, out of position ÷ times they could have there.")),
  foldToCbetIp: stat("FCB-IP", translatable("Fold to Flop C-Bet in position"), "postflop", "percent", [35, 50], "cold", NEVER_FOLDS,
    translatable("How often the player folds to a flop c-bet, acting after the c-bettor."),
    translatable("Times they folded to a flop continuation bet, in position ÷ times they faced one there.")),
  foldToCbetOop: stat("FCB-OOP", translatable("Fold to Flop C-Bet out of position"), "postflop", "percent", [40, 55], "cold", NEVER_FOLDS,
    translatable("How often the player folds to a flop c-bet, acting before the c-bettor."),
    translatable("Times they folded to a flop continuation bet, out of position ÷ times they faced one there.")),
  wtsd: stat("WTSD", translatable("Went to Showdown"), "showdown", "percent", [24, 30], "hot",
    [translatable("Gives up"), translatable("Calls down")],
    translatable("How often the player reaches showdown after seeing a flop."),
    translatable("Times they reached showdown ÷ times they saw a flop.")),
  wsd: stat("W$SD", translatable("Won $ at Showdown"), "showdown", "percent", [48, 54], "cold",
    [translatable("Shows down weak"), translatable("Shows down strong")],
    translatable("How often the player wins when the hand reaches showdown."),
    translatable("Times they won money at showdown, ending the hand ahead ÷ times they reached showdown. A split pot that leaves them even or behind is not a win.")),
};

type PositionSuffix = "Ep" | "Mp" | "Co" | "Btn" | "Sb" | "Bb";

/** The six positions of the positional statistics: suffix, short name, phrase, VPIP and PFR bands. */
const POSITIONS: readonly { suffix: PositionSuffix; short: string; phrase: string; vpip: Bands; pfr: Bands }[] = [
  { suffix: "Ep", short: "EP", phrase: translatable("early position"), vpip: [14, 20], pfr: [12, 17] },
  { suffix: "Mp", short: "MP", phrase: translatable("middle position"), vpip: [17, 24], pfr: [14, 20] },
  { suffix: "Co", short: "CO", phrase: translatable("the cutoff"), vpip: [24, 32], pfr: [20, 28] },
  { suffix: "Btn", short: "BTN", phrase: translatable("the button"), vpip: [35, 48], pfr: [30, 42] },
  { suffix: "Sb", short: "SB", phrase: translatable("the small blind"), vpip: [28, 40], pfr: [22, 32] },
  { suffix: "Bb", short: "BB", phrase: translatable("the big blind"), vpip: [25, 38], pfr: [6, 12] },
];

function positional(): HudStat[] {
  const entries: HudStat[] = [];
  for (const position of POSITIONS) {
    const where = { short: position.short, phrase: position.phrase };
    entries.push({
      id: `vpip${position.suffix}`,
      label: `V-${position.short}`,
      name: translatable("VPIP in {{position}}"),
      category: "position",
      description: translatable("How often the player voluntarily puts money in preflop from {{position}}."),
      formula: translatable("Hands from {{position}} where they called or raised preflop ÷ hands dealt there. Posting a blind does not count."),
      format: "percent",
      bands: position.vpip,
      higherIs: "hot",
      scaleLabels: TIGHT_LOOSE,
      position: where,
    });
    entries.push({
      id: `pfr${position.suffix}`,
      label: `P-${position.short}`,
      name: translatable("PFR in {{position}}"),
      category: "position",
      description: translatable("How often the player raises preflop from {{position}}."),
      formula: translatable("Hands from {{position}} where they raised preflop ÷ hands dealt there."),
      format: "percent",
      bands: position.pfr,
      higherIs: "hot",
      scaleLabels: PASSIVE_AGGRESSIVE,
      position: where,
    });
  }
  return entries;
}

/** Every statistic, by id. */
export const STATS: Readonly<Record<StatId, HudStat>> = (() => {
  const byId = {} as Record<StatId, HudStat>;
  for (const [id, entry] of Object.entries(WRITTEN)) byId[id as StatId] = { id: id as StatId, ...entry };
  for (const entry of positional()) byId[entry.id] = entry;
  return byId;
})();

/** Every statistic in the fixed order. */
export const CATALOGUE: readonly HudStat[] = STAT_IDS.map((id) => STATS[id]);

export function isStatId(value: unknown): value is StatId {
  return typeof value === "string" && Object.hasOwn(STATS, value);
}

/** The statistics of one category, in the fixed order. */
export function statsOfCategory(category: StatCategory): HudStat[] {
  return CATALOGUE.filter((entry) => entry.category === category);
}

/** The statistic's full name in the page's language. */
export function statName(stat: HudStat): string {
  return stat.position ? t(stat.name, { position: stat.position.short }) : t(stat.name);
}

/** The statistic's one-sentence explanation. */
export function statDescription(stat: HudStat): string {
  return stat.position ? t(stat.description, { position: t(stat.position.phrase) }) : t(stat.description);
}

/** What is counted over what. */
export function statFormula(stat: HudStat): string {
  return stat.position ? t(stat.formula, { position: t(stat.position.phrase) }) : t(stat.formula);
}

/** The words for the low and the high end of the scale. */
export function statScaleLabels(stat: HudStat): [string, string] {
  return [t(stat.scaleLabels[0]), t(stat.scaleLabels[1])];
}

// ---------------------------------------------------------------------------
// Table sizes

export type TableClass = "headsUp" | "short" | "sixMax" | "fullRing";
export const TABLE_CLASSES: readonly TableClass[] = ["headsUp", "short", "sixMax", "fullRing"];
export const TABLE_SIZES: readonly number[] = [2, 3, 4, 5, 6, 7, 8, 9, 10];

const TABLE_CLASS_NAMES: Record<TableClass, { name: string; plural: string }> = {
  headsUp: { name: translatable("heads-up"), plural: translatable("heads-up tables") },
  short: { name: translatable("3 to 4 players"), plural: translatable("3–4-player tables") },
  sixMax: { name: translatable("6-max"), plural: translatable("6-max tables") },
  fullRing: { name: translatable("full ring"), plural: translatable("full ring tables") },
};

export function tableClassOf(seats: number): TableClass {
  if (seats <= 2) return "headsUp";
  if (seats <= 4) return "short";
  if (seats <= 6) return "sixMax";
  return "fullRing";
}

export function tableClassPlural(tableClass: TableClass): string {
  return t(TABLE_CLASS_NAMES[tableClass].plural);
}

/** The table size whose bands apply: 6 when unknown, else rounded and kept within 2..10. */
export function bandsTableSize(seats: number | null | undefined): number {
  if (seats === null || seats === undefined || !Number.isFinite(seats)) return 6;
  return Math.min(10, Math.max(2, Math.round(seats)));
}

type SizedStat = "vpip" | "pfr" | "threeBet" | "foldToThreeBet" | "steal" | "foldToSteal" | "cbet" | "foldToCbet" | "af" | "wtsd" | "wsd";
const SIZED_STATS: readonly SizedStat[] = ["vpip", "pfr", "threeBet", "foldToThreeBet", "steal", "foldToSteal", "cbet", "foldToCbet", "af", "wtsd", "wsd"];

// One row per table size, in the order of SIZED_STATS; the game loosens as seats empty.
const SIZE_ROWS: Record<number, readonly Bands[]> = {
  2: [[43, 63], [32, 51], [8, 14], [40, 55], [70, 90], [35, 50], [45, 65], [35, 50], [2.5, 4], [30, 40], [46, 53]],
  3: [[42, 58], [33, 43], [7, 12], [45, 60], [45, 60], [44, 59], [55, 72], [40, 55], [2, 3.5], [28, 35], [48, 54]],
  4: [[30, 40], [23, 29], [6, 11], [50, 62], [42, 54], [52, 64], [55, 72], [42, 58], [2, 3.5], [26, 33], [48, 54]],
  5: [[21, 29], [16, 22], [5, 10], [55, 65], [39, 51], [57, 67], [55, 72], [45, 60], [2, 3.5], [25, 31], [48, 54]],
  6: [[20, 28], [16, 22], [5, 9], [55, 65], [38, 48], [59, 69], [55, 72], [45, 60], [2, 3.5], [24, 30], [48, 54]],
  7: [[18, 25], [14, 20], [5, 8], [57, 68], [36, 46], [61, 71], [55, 72], [45, 60], [2, 3.5], [23, 29], [48, 54]],
  8: [[16, 23], [12, 18], [4, 8], [58, 70], [34, 46], [62, 72], [55, 72], [45, 60], [2, 3.5], [23, 28], [48, 54]],
  9: [[14, 20], [11, 16], [4, 7], [60, 72], [33, 46], [64, 74], [55, 72], [45, 60], [1.7, 3.5], [22, 27], [48, 54]],
  10: [[13, 19], [10, 15], [4, 7], [60, 72], [33, 44], [64, 74], [55, 72], [45, 60], [1.7, 3.5], [22, 27], [48, 54]],
};

/** The statistics whose built-in bands change with the table size. */
export function hasTableSizeBands(id: StatId): boolean {
  return (SIZED_STATS as readonly string[]).includes(id);
}

/** The built-in bands of one statistic at a table size (the catalogue's own bands when they do not vary). */
export function builtInBands(id: StatId, seats: number | null | undefined): Bands {
  const index = SIZED_STATS.indexOf(id as SizedStat);
  if (index < 0) return STATS[id].bands;
  return SIZE_ROWS[bandsTableSize(seats)][index];
}

/** Bands by statistic; a statistic without an entry uses its catalogue bands. */
export type BandsByStat = Partial<Record<StatId, Bands>>;

/** The user's colour thresholds, by table size ("2".."10"), as the HUD look keeps them. */
export interface UserThresholds {
  statBandsBySize?: Partial<Record<string, BandsByStat>>;
}

/**
 * The bands in force at a table size: the built-in row of that size, overlaid
 * by the user's own thresholds for it. The usual ranges of the statistics and
 * player pages are these same bands.
 */
export function bandsForTableSize(thresholds: UserThresholds | null | undefined, seats: number | null | undefined): BandsByStat {
  const size = bandsTableSize(seats);
  const result: BandsByStat = {};
  SIZED_STATS.forEach((id, index) => {
    const bands = SIZE_ROWS[size][index];
    if (validBands(STATS[id], bands)) result[id] = bands;
  });
  const own = thresholds?.statBandsBySize?.[String(size)];
  if (own) {
    for (const [id, bands] of Object.entries(own)) {
      if (isStatId(id) && bands && validBands(STATS[id], bands)) result[id] = bands;
    }
  }
  return result;
}

/** One statistic's bands at a table size, the user's own where set. */
export function statBands(id: StatId, thresholds: UserThresholds | null | undefined, seats: number | null | undefined): Bands {
  return bandsForTableSize(thresholds, seats)[id] ?? STATS[id].bands;
}

/** The user's own thresholds of one statistic at a table size, or null when the built-in ones hold. */
export function userBands(id: StatId, thresholds: UserThresholds | null | undefined, seats: number | null | undefined): Bands | null {
  const own = thresholds?.statBandsBySize?.[String(bandsTableSize(seats))]?.[id];
  return own && validBands(STATS[id], own) ? own : null;
}

/** Exactly two finite numbers, low at least 0, high at most 100 (percent) or 20 (ratio), low below high. */
export function validBands(stat: HudStat, bands: unknown): bands is Bands {
  if (!Array.isArray(bands) || bands.length !== 2) return false;
  const [low, high] = bands as unknown[];
  if (typeof low !== "number" || typeof high !== "number" || !Number.isFinite(low) || !Number.isFinite(high)) return false;
  return low >= 0 && high <= bandsTop(stat) && low < high;
}

/** The largest threshold a statistic can take: 100 for percentages, 20 for ratios. */
export function bandsTop(stat: HudStat): number {
  return stat.format === "percent" ? 100 : 20;
}

// ---------------------------------------------------------------------------
// Lists used by the HUD

/** The standard statistics a HUD panel can show, in panel order. */
export const SELECTABLE_STATS: readonly StatId[] = [
  "vpip", "pfr", "threeBet", "af", "cbet", "foldToCbet", "wtsd", "wsd", "foldToThreeBet",
  "fourBet", "foldToFourBet", "squeeze", "steal", "foldToSteal", "limp", "checkRaise", "wwsf",
];

export const DEFAULT_VISIBLE_STATS: readonly StatId[] = ["vpip", "pfr", "threeBet", "af", "cbet", "wtsd"];

/** The key statistics of the statistics pages' dials and summaries. */
export const KEY_STATS: readonly StatId[] = [
  "vpip", "pfr", "threeBet", "foldToThreeBet", "steal", "foldToSteal", "cbet", "foldToCbet", "af", "wwsf", "wtsd", "wsd",
];

export type CustomSlots = readonly (StatId | null)[];

/** The selectable statistics turned on, in panel order, then the filled custom slots not already shown. */
export function shownStats(visibleStats: readonly StatId[], customStats: CustomSlots): StatId[] {
  const shown: StatId[] = SELECTABLE_STATS.filter((id) => visibleStats.includes(id));
  for (const id of customStats) if (id !== null && !shown.includes(id)) shown.push(id);
  return shown;
}

/** "4 of 17 shown", with the filled custom slots when there are any. */
export function shownCountText(visibleStats: readonly StatId[], customStats: CustomSlots): string {
  const shown = SELECTABLE_STATS.filter((id) => visibleStats.includes(id)).length;
  const custom = shownStats(visibleStats, customStats).length - shown;
  const total = SELECTABLE_STATS.length;
  return custom > 0
    ? t("{{shown}} of {{total}} shown + {{custom}} custom", { shown, total, custom })
    : t("{{shown}} of {{total}} shown", { shown, total });
}

// ---------------------------------------------------------------------------
// Values

const NO_COUNTER: Counter = { count: 0, total: 0 };

/** A player's pair of one statistic; {0, 0} when the player or the pair is missing. */
export function counterOf(counters: PlayerCounters | null | undefined, id: StatId): Counter {
  const pair = counters?.[id];
  return pair && typeof pair.count === "number" && typeof pair.total === "number" ? pair : NO_COUNTER;
}

/** What a panel shows of one player. */
export interface PlayerView {
  name: string;
  hands: number;
  stats: Record<StatId, Counter>;
}

export function playerViewOf(name: string, counters: PlayerCounters | null | undefined): PlayerView {
  const stats = {} as Record<StatId, Counter>;
  for (const id of STAT_IDS) stats[id] = counterOf(counters, id);
  return { name, hands: counters && typeof counters.hands === "number" ? counters.hands : 0, stats };
}

/** The value: +∞ for a ratio with bets and no calls, null without a chance, else count ÷ total (× 100 for percentages). */
export function statNumber(stat: HudStat, counter: Counter): number | null {
  if (counter.total === 0) return stat.format === "ratio" && counter.count > 0 ? Infinity : null;
  const ratio = counter.count / counter.total;
  return stat.format === "percent" ? ratio * 100 : ratio;
}

export function hasData(counter: Counter): boolean {
  return counter.total > 0 || counter.count > 0;
}

/** "∞", "–", a whole percentage without its sign, or a ratio with one decimal. */
export function statText(stat: HudStat, counter: Counter): string {
  const value = statNumber(stat, counter);
  if (value === null) return "–";
  if (value === Infinity) return "∞";
  return stat.format === "percent" ? formatFixed(value, 0) : formatFixed(value, 1);
}

/** As `statText`, a percentage in the language's percent style ("23%"). */
export function statPercentText(stat: HudStat, counter: Counter): string {
  const value = statNumber(stat, counter);
  if (value === null || value === Infinity || stat.format === "ratio") return statText(stat, counter);
  return formatPercent(value);
}

export type StatValueMode = "percent" | "count" | "both";

/** The text on a panel for the look's way of showing values. */
export function statShown(stat: HudStat, counter: Counter, mode: StatValueMode): string {
  if (mode === "percent" || stat.format === "ratio" || counter.total === 0) return statText(stat, counter);
  const countText = `${formatNumber(counter.count)}/${formatNumber(counter.total)}`;
  return mode === "count" ? countText : `${statText(stat, counter)} ${countText}`;
}

/** 0 below the low band, 1 from low up to high, 2 from high on; null without a value. */
function bandIndex(stat: HudStat, counter: Counter, bands: Bands = stat.bands): 0 | 1 | 2 | null {
  const value = statNumber(stat, counter);
  if (value === null) return null;
  if (value < bands[0]) return 0;
  if (value < bands[1]) return 1;
  return 2;
}

const TONES_HOT: readonly Tone[] = ["cold", "neutral", "hot"];
const TONES_COLD: readonly Tone[] = ["hot", "neutral", "cold"];

/** The tone of the band a value falls in, by the statistic's direction. */
function toneOfBand(stat: HudStat, index: 0 | 1 | 2): Tone {
  return (stat.higherIs === "hot" ? TONES_HOT : TONES_COLD)[index];
}

export function statTone(stat: HudStat, counter: Counter, bands: Bands = stat.bands): Tone {
  const index = bandIndex(stat, counter, bands);
  return index === null ? "neutral" : toneOfBand(stat, index);
}

/** The three rows of a band legend: "< low", "low–high", "high+", each with its tone. */
export function bandLegend(stat: HudStat, bands: Bands = stat.bands): { text: string; tone: Tone }[] {
  const number = (n: number) => (stat.format === "percent" ? formatFixed(n, 0) : formatFixed(n, 1));
  const [low, high] = [number(bands[0]), number(bands[1])];
  return [
    { text: `< ${low}`, tone: toneOfBand(stat, 0) },
    { text: `${low}–${high}`, tone: toneOfBand(stat, 1) },
    { text: `${high}+`, tone: toneOfBand(stat, 2) },
  ];
}

/** "20–28%" or "2.0–3.5": a band pair as a range. */
export function bandsText(stat: HudStat, bands: Bands): string {
  if (stat.format === "ratio") return `${formatFixed(bands[0], 1)}–${formatFixed(bands[1], 1)}`;
  return `${formatFixed(bands[0], 0)}–${formatPercent(bands[1])}`;
}

// ---------------------------------------------------------------------------
// Confidence of a sample

export type Confidence = "none" | "low" | "medium" | "high";

/** The 95% Wilson score interval of count out of total, in percent points; null without a total. */
export function wilsonInterval(count: number, total: number, z = 1.96): [number, number] | null {
  if (total <= 0) return null;
  const p = Math.min(1, Math.max(0, count / total));
  const d = 1 + (z * z) / total;
  const centre = (p + (z * z) / (2 * total)) / d;
  const half = (z * Math.sqrt((p * (1 - p)) / total + (z * z) / (4 * total * total))) / d;
  return [Math.max(0, centre - half) * 100, Math.min(1, centre + half) * 100];
}

/** How far a value can be trusted, from the size of its sample. */
export function statConfidence(stat: HudStat, counter: Counter): Confidence {
  if (stat.format === "ratio") {
    const n = counter.count + counter.total;
    if (n === 0) return "none";
    if (n < 20) return "low";
    return n < 60 ? "medium" : "high";
  }
  const interval = wilsonInterval(counter.count, counter.total);
  if (interval === null) return "none";
  const width = interval[1] - interval[0];
  if (width > 30) return "low";
  return width > 10 ? "medium" : "high";
}

/** The classes that fade a value by its confidence (semi-bold when high). */
export const CONFIDENCE_CLASSES: Record<Confidence, string> = {
  none: "opacity-30",
  low: "opacity-50",
  medium: "opacity-85",
  high: "font-semibold",
};

/** Whether a value of this confidence carries its tone colour. */
export function confidenceShowsTone(confidence: Confidence): boolean {
  return confidence === "medium" || confidence === "high";
}

// ---------------------------------------------------------------------------
// Tone colours

export const USUAL_COLD_COLOR = "#59aaf8";
export const USUAL_HOT_COLOR = "#ff5f5b";

// ---------------------------------------------------------------------------
// Hover card

/** The lines of a statistic's hover card: title, description, value and sample. */
export function hoverCardLines(stat: HudStat, counter: Counter): { title: string; description: string; value: string | null; sample: string } {
  const title = `${stat.label} · ${statName(stat)}`;
  const value = hasData(counter) ? statPercentText(stat, counter) : null;
  let sample: string;
  if (!hasData(counter)) sample = t("No opportunities yet");
  else if (stat.format === "percent") sample = t("{{part}} of {{total}}", { part: counter.count, total: counter.total });
  else sample = t("{{bets}} bets/raises to {{calls}} calls", { bets: counter.count, calls: counter.total });
  return { title, description: statDescription(stat), value, sample };
}

// ---------------------------------------------------------------------------
// Words of the colour thresholds

const BAND_WORDS: Record<string, readonly [string, string]> = {
  vpip: [translatable("plays few hands"), translatable("plays many hands")],
  pfr: [translatable("rarely raises first in"), translatable("raises a lot")],
  threeBet: [translatable("rarely 3-bets"), translatable("3-bets a lot")],
  foldToThreeBet: [translatable("rarely folds to a 3-bet"), translatable("folds to 3-bets a lot")],
  fourBet: [translatable("rarely 4-bets"), translatable("4-bets a lot")],
  foldToFourBet: [translatable("rarely folds to a 4-bet"), translatable("folds to 4-bets a lot")],
  squeeze: [translatable("rarely squeezes"), translatable("squeezes a lot")],
  limp: [translatable("rarely limps"), translatable("limps a lot")],
  steal: [translatable("rarely steals the blinds"), translatable("steals the blinds a lot")],
  foldToSteal: [translatable("defends the blinds"), translatable("gives up the blinds")],
  cbet: [translatable("rarely c-bets"), translatable("c-bets a lot")],
  foldToCbet: [translatable("rarely folds to a c-bet"), translatable("folds to c-bets a lot")],
  checkRaise: [translatable("rarely check-raises"), translatable("check-raises a lot")],
  af: [translatable("calls more than bets"), translatable("bets and raises a lot")],
  afStreet: [translatable("calls more than bets on this street"), translatable("bets and raises a lot on this street")],
  wwsf: [translatable("often gives up after the flop"), translatable("often takes the pot after the flop")],
  wtsd: [translatable("rarely goes to showdown"), translatable("goes to showdown a lot")],
  wsd: [translatable("loses most showdowns"), translatable("wins most showdowns")],
  turnCbet: [translatable("rarely bets the turn again"), translatable("bets the turn again a lot")],
  foldToTurnCbet: [translatable("rarely folds to a turn c-bet"), translatable("folds to turn c-bets a lot")],
  vpipPosition: [translatable("plays few hands from there"), translatable("plays many hands from there")],
  pfrPosition: [translatable("rarely raises from there"), translatable("raises a lot from there")],
};

const BAND_WORDS_OF: Partial<Record<StatId, string>> = {
  stealCo: "steal", stealBtn: "steal", stealSb: "steal",
  foldToStealBtn: "foldToSteal", foldToStealSb: "foldToSteal",
  cbetIp: "cbet", cbetOop: "cbet",
  foldToCbetIp: "foldToCbet", foldToCbetOop: "foldToCbet",
  afFlop: "afStreet", afTurn: "afStreet", afRiver: "afStreet",
};

/** What a value under the low band and over the high band says about the player. */
export function bandWords(stat: HudStat): [string, string] {
  let key: string = BAND_WORDS_OF[stat.id] ?? stat.id;
  if (stat.position) key = stat.id.startsWith("vpip") ? "vpipPosition" : "pfrPosition";
  const words = BAND_WORDS[key];
  return [t(words[0]), t(words[1])];
}

// ---------------------------------------------------------------------------
// Sample players

/** The seventeen targets a sample player is built from. */
export type SampleTargets = Record<
  "vpip" | "pfr" | "threeBet" | "foldToThreeBet" | "cbet" | "foldToCbet" | "af" | "wtsd" | "wsd" | "fourBet" | "foldToFourBet" | "squeeze" | "limp" | "steal" | "foldToSteal" | "checkRaise" | "wwsf",
  number
>;

/** The order in which sample targets are written in tables of sample players. */
const SAMPLE_TARGET_ORDER: readonly (keyof SampleTargets)[] = [
  "vpip", "pfr", "threeBet", "foldToThreeBet", "cbet", "foldToCbet", "af", "wtsd", "wsd",
  "fourBet", "foldToFourBet", "squeeze", "limp", "steal", "foldToSteal", "checkRaise", "wwsf",
];

/** Targets from a list in `SAMPLE_TARGET_ORDER`. */
export function sampleTargets(values: readonly number[]): SampleTargets {
  const targets = {} as SampleTargets;
  SAMPLE_TARGET_ORDER.forEach((key, index) => (targets[key] = values[index]));
  return targets;
}

const SAMPLE_RATES: Record<StatId, number> = {
  vpip: 1, pfr: 1, threeBet: 0.22, foldToThreeBet: 0.04, cbet: 0.09, foldToCbet: 0.1, af: 0.15, wtsd: 0.25, wsd: 0.07,
  fourBet: 0.03, foldToFourBet: 0.01, squeeze: 0.05, limp: 0.45, steal: 0.2, foldToSteal: 0.2, checkRaise: 0.08, wwsf: 0.25,
  afFlop: 0.12, afTurn: 0.08, afRiver: 0.06, turnCbet: 0.04, foldToTurnCbet: 0.04, stealCo: 0.12, stealBtn: 0.1, stealSb: 0.1,
  foldToStealBtn: 0.1, foldToStealSb: 0.1, cbetIp: 0.05, cbetOop: 0.04, foldToCbetIp: 0.05, foldToCbetOop: 0.05,
  vpipEp: 0.33, vpipMp: 0.17, vpipCo: 0.17, vpipBtn: 0.17, vpipSb: 0.17, vpipBb: 0.15,
  pfrEp: 0.33, pfrMp: 0.17, pfrCo: 0.17, pfrBtn: 0.17, pfrSb: 0.17, pfrBb: 0.15,
};

const POSITION_FACTORS: Record<PositionSuffix, number> = { Ep: 0.6, Mp: 0.8, Co: 1.1, Btn: 1.6, Sb: 1.2, Bb: 1.1 };

/** Counters that give roughly the target values over `hands` hands, for previews. */
export function sampleCounters(hands: number, targets: SampleTargets): PlayerCounters {
  const all: Partial<Record<StatId, number>> = {
    ...targets,
    afFlop: targets.af * 1.15,
    afTurn: targets.af,
    afRiver: targets.af * 0.8,
    turnCbet: targets.cbet * 0.75,
    foldToTurnCbet: targets.foldToCbet * 0.9,
    stealCo: targets.steal * 0.75,
    stealBtn: Math.min(100, targets.steal * 1.1),
    stealSb: targets.steal * 0.9,
    foldToStealBtn: targets.foldToSteal * 1.05,
    foldToStealSb: targets.foldToSteal * 0.9,
    cbetIp: Math.min(100, targets.cbet * 1.12),
    cbetOop: targets.cbet * 0.85,
    foldToCbetIp: targets.foldToCbet * 0.92,
    foldToCbetOop: Math.min(100, targets.foldToCbet * 1.08),
  };
  for (const [suffix, factor] of Object.entries(POSITION_FACTORS)) {
    all[`vpip${suffix}` as StatId] = Math.min(100, targets.vpip * factor);
    all[`pfr${suffix}` as StatId] = suffix === "Bb" ? Math.min(100, targets.pfr * 0.3) : Math.min(100, targets.pfr * factor);
  }
  const counters: PlayerCounters = { hands };
  for (const id of STAT_IDS) {
    const total = Math.round(hands * SAMPLE_RATES[id]);
    const target = all[id] ?? 0;
    const count = Math.round(STATS[id].format === "ratio" ? total * target : (total * target) / 100);
    counters[id] = { count, total };
  }
  return counters;
}

/** The sample player of previews and width rulers. */
export const SAMPLE_PLAYER = {
  name: "luckyduck",
  hands: 312,
  targets: sampleTargets([52, 7, 1, 28, 35, 24, 0.7, 38, 41, 1, 30, 1, 38, 14, 40, 4, 36]),
};

export function samplePlayerView(): PlayerView {
  return playerViewOf(SAMPLE_PLAYER.name, sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets));
}
