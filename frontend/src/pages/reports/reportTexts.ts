// The names and explanations of the Reports page's figures: each label with a
// dotted underline shows one of these on hover, and "How these are counted"
// lists them for the columns of its table.
import { t, translatable } from "../../frame/i18n/strings";
import { evExplanation, WINAMAX_SENTENCE } from "./evTexts";

export interface Help {
  name: string;
  how: string;
}

export type HelpKey =
  | "hands"
  | "result"
  | "winRate"
  | "evWinRate"
  | "luck"
  | "resultColumn"
  | "bb"
  | "bbPer100"
  | "evBbPer100"
  | "flop"
  | "showdown"
  | "wonAtShowdown"
  | "buyIn"
  | "played"
  | "finished"
  | "inTheMoney"
  | "averagePlace"
  | "cost"
  | "net"
  | "roi"
  | "you"
  | "usualRange"
  | "chances"
  | "verdict";

const TEXTS: Record<HelpKey, [string, string]> = {
  hands: [translatable("Hands"), translatable("The hands you were dealt into, within the filters above. Only hands you played yourself are counted.")],
  result: [translatable("Result"), translatable("What you won or lost, added up in big blinds of each hand, so hands at different stakes add up.")],
  winRate: [
    translatable("Win rate"),
    translatable("Big blinds won per 100 hands: the result in big blinds, divided by the hands, times 100. Positive is winning play."),
  ],
  evWinRate: [translatable("EV win rate"), translatable("The win rate with the luck of the all-ins taken out. {{ev}}")],
  luck: [
    translatable("Luck"),
    translatable(
      "The result less the all-in EV, in big blinds: how much more or less you won than your all-ins were worth. Above zero you ran well, below it badly.",
    ),
  ],
  resultColumn: [translatable("Result in chips"), translatable("What you won or lost in these hands, in chips or in money at a real-money table.")],
  bb: [
    translatable("Result in big blinds"),
    translatable("The same result with each hand counted in its own big blinds, so different stakes can be added together."),
  ],
  bbPer100: [
    translatable("Big blinds per 100 hands"),
    translatable("The result in big blinds, divided by the hands in the row, times 100: the win rate trackers compare by."),
  ],
  evBbPer100: [translatable("EV big blinds per 100 hands"), translatable("The same win rate with the all-ins at what they were worth. {{ev}}")],
  flop: [translatable("Saw the flop"), translatable("The share of these hands in which you were still in when the flop was dealt.")],
  showdown: [translatable("Went to showdown"), translatable("The share of these hands that reached a showdown with you still in.")],
  wonAtShowdown: [
    translatable("Won at showdown"),
    translatable(
      "Of the hands that went to showdown, the share where the hand won you money, more back than you put in: a split pot that leaves you even or behind is not a win. Over many hands it sits a little under 50%.",
    ),
  ],
  buyIn: [
    translatable("Buy-in"),
    translatable("The entry fee as the site writes it, fee and bounty included. Tournaments with the same buy-in share a row."),
  ],
  played: [translatable("Played"), translatable("The tournaments you entered at this buy-in, in the period.")],
  finished: [
    translatable("Finished"),
    translatable(
      "Those played to the end: your elimination or your win is in the hands, or the tournament summary gives your place. One still running, or cut off, is not finished.",
    ),
  ],
  inTheMoney: [
    translatable("In the money"),
    translatable(
      "Of the tournaments finished, the share that paid you: a prize written in the hands or the tournament summary, or a win. A tournament counts once, however many times you re-entered it.",
    ),
  ],
  averagePlace: [
    translatable("Average place"),
    translatable("The mean of the places the hands or the tournament summaries give. A place is only known when one of them says where you finished."),
  ],
  cost: [translatable("Cost"), translatable("The buy-in times your entries, over every tournament in the row: what the tournaments cost you.")],
  net: [
    translatable("Net"),
    translatable(
      "Prizes and bounties received, less the cost. The winner’s prize is not in the hand history, so a win counts as nothing won until the tournament summaries are read.",
    ),
  ],
  roi: [
    translatable("Return on investment"),
    translatable(
      "The net over the cost, in percent: +50% means every euro paid in came back as one and a half. A tournament whose buy-in is not known is left out of it, its cost and its prizes both; a freeroll counts, at nothing paid.",
    ),
  ],
  you: [
    translatable("Your value"),
    translatable(
      "The stat over all your cash or tournament hands, as chosen above, at the table size chosen and in every period, as the Statistics page counts it.",
    ),
  ],
  usualRange: [
    translatable("Usual range"),
    translatable(
      "Where a winning No Limit Hold’em cash regular usually falls at tables of this size, the fewer seats the looser: the range the Statistics page shows, or your own where you set thresholds for that size. Tournaments are held to it too, though they run looser. A guide, not a rule.",
    ),
  ],
  chances: [
    translatable("Chances"),
    translatable(
      "How many times you had the chance to make the play the stat counts; for AF, your post-flop bets, raises and calls together. On fewer than 30, the number says too little for a verdict.",
    ),
  ],
  verdict: [
    translatable("Verdict"),
    translatable("Under, in range or over the usual range. A stat outside it is worth a look, not a change on its own: your game and your opponents decide."),
  ],
};

/** The name and explanation of a figure, in the page's language. */
export function help(key: HelpKey): Help {
  const [name, how] = TEXTS[key];
  if (key === "evWinRate" || key === "evBbPer100") return { name: t(name), how: t(how, { ev: evExplanation() }) };
  if (key === "luck") return { name: t(name), how: `${t(how)} ${t(WINAMAX_SENTENCE)}` };
  return { name: t(name), how: t(how) };
}
