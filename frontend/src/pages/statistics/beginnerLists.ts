// The lists of the Beginner view: the statistics under each category, the
// search over them, the related statistics, and the notes on how fourteen of
// them are counted here.
import { t, translatable } from "../../frame/i18n/strings";
import { statDescription, statName, type HudStat, type StatCategory, type StatId } from "../../hud/catalogue";

export const BEGINNER_GROUPS: readonly (readonly [StatCategory, readonly StatId[]])[] = [
  ["preflop", ["vpip", "pfr", "threeBet", "foldToThreeBet", "fourBet", "foldToFourBet", "squeeze", "limp", "steal", "foldToSteal"]],
  [
    "postflop",
    ["cbet", "foldToCbet", "cbetIp", "cbetOop", "foldToCbetIp", "foldToCbetOop", "turnCbet", "foldToTurnCbet", "checkRaise", "af", "afFlop", "afTurn", "afRiver", "wwsf"],
  ],
  ["showdown", ["wtsd", "wsd"]],
  [
    "position",
    ["vpipEp", "vpipMp", "vpipCo", "vpipBtn", "vpipSb", "vpipBb", "pfrEp", "pfrMp", "pfrCo", "pfrBtn", "pfrSb", "pfrBb", "stealCo", "stealBtn", "stealSb", "foldToStealBtn", "foldToStealSb"],
  ],
];

/** True when the statistic's label, name or description holds the search text, whatever the case; an empty search keeps all. */
export function matchesSearch(stat: HudStat, search: string): boolean {
  const wanted = search.trim().toLocaleLowerCase();
  if (wanted === "") return true;
  return [stat.label, statName(stat), statDescription(stat)].some((text) => text.toLocaleLowerCase().includes(wanted));
}

export const RELATED: Partial<Record<StatId, readonly StatId[]>> = {
  vpip: ["pfr", "vpipBtn", "vpipEp"],
  pfr: ["vpip", "threeBet", "steal"],
  threeBet: ["foldToThreeBet", "fourBet", "squeeze"],
  foldToThreeBet: ["threeBet", "pfr"],
  fourBet: ["threeBet", "foldToFourBet"],
  foldToFourBet: ["fourBet", "foldToThreeBet"],
  cbet: ["foldToCbet", "cbetIp", "cbetOop", "turnCbet"],
  foldToCbet: ["cbet", "foldToCbetIp", "foldToCbetOop", "checkRaise"],
  cbetIp: ["cbet", "cbetOop", "foldToCbetIp"],
  cbetOop: ["cbet", "cbetIp", "foldToCbetOop"],
  foldToCbetIp: ["foldToCbet", "foldToCbetOop", "cbetIp"],
  foldToCbetOop: ["foldToCbet", "foldToCbetIp", "cbetOop"],
  turnCbet: ["cbet", "foldToTurnCbet"],
  foldToTurnCbet: ["turnCbet", "foldToCbet"],
  af: ["afFlop", "afTurn", "afRiver"],
  afFlop: ["af", "afTurn", "afRiver"],
  afTurn: ["af", "afFlop", "afRiver"],
  afRiver: ["af", "afFlop", "afTurn"],
  wtsd: ["wsd", "wwsf"],
  wsd: ["wtsd", "wwsf"],
  wwsf: ["wtsd", "wsd"],
  steal: ["foldToSteal", "stealBtn", "stealSb", "stealCo"],
  foldToSteal: ["steal", "foldToStealBtn", "foldToStealSb", "vpipBb"],
  stealCo: ["steal", "stealBtn", "vpipCo"],
  stealBtn: ["steal", "stealCo", "stealSb", "foldToStealBtn"],
  stealSb: ["steal", "stealBtn", "foldToStealSb"],
  foldToStealBtn: ["foldToSteal", "foldToStealSb", "stealBtn"],
  foldToStealSb: ["foldToSteal", "foldToStealBtn", "stealSb"],
};

const COUNTING_NOTES: Partial<Record<StatId, string>> = {
  vpip: translatable("A walk in the big blind counts as a hand without money put in, and a hand the site folded while you sat out does not count, so this can read a little lower than elsewhere."),
  pfr: translatable("A walk in the big blind counts as a hand without a raise; hands folded for you while you sat out are left out."),
  threeBet: translatable("Counted only when someone opened with a raise before you; some trackers also count re-raises over a limp, which reads higher."),
  steal: translatable("Only the button and the small blind can steal here; trackers that count the cut-off too read lower."),
  foldToSteal: translatable("Only the big blind can fold to a steal here; trackers that count the small blind too read differently."),
  fourBet: translatable("Counted when your raise was re-raised and you could raise again; a cold 4-bet is not counted here."),
  squeeze: translatable("Counted only when there was a raise and at least one call before you and nobody had re-raised."),
  limp: translatable("Counted when the pot was not raised before you and you did not raise; a check in the big blind is no limp."),
  checkRaise: translatable("Counted once a hand, on the first street where you checked and faced a bet; some trackers count each street, which reads higher."),
  af: translatable("Counted in hands, not in actions: a hand with a bet and a call counts once on each side, so it reads lower than trackers that count every action."),
  turnCbet: translatable("Counted only when you bet the flop as the preflop raiser and the turn came; a delayed turn bet is not counted."),
  wtsd: translatable("An all-in before the flop with the board dealt counts as a flop seen and as a showdown, which some trackers leave out."),
  wsd: translatable("A showdown counts as won only when it won you money; a split that leaves you even or behind is not a win, so it reads a little lower."),
  wwsf: translatable("A pot counts as won only when it won you money; an all-in before the flop with the board dealt counts as a flop seen."),
};

/** The counting note of a statistic in the page's language, or null. */
export function countingNote(id: StatId): string | null {
  const note = COUNTING_NOTES[id];
  return note === undefined ? null : t(note);
}
