// The habits view's explanations: the help of each column of its table, and
// the terms of the dialog that says how the view counts.
import { t } from "../../../frame/i18n/strings";
import { help, type Help } from "../reportTexts";
import { COMPARE_CHANCES, MIN_CHANCES, PER_100_FROM, SEAT_CHANCES, SETTLE_HANDS } from "./habitsLogic";

export type HabitsColumn = "spot" | "often" | "times" | "result" | "per100" | "usually" | "change";

/** The help of a column; "Before → now" names the two stretches. */
export function columnHelp(column: HabitsColumn, stretches: { earlier: string; recent: string }): Help {
  switch (column) {
    case "spot":
      return { name: t("Your habit"), how: t("Something you do again and again, said in plain words. A hand can count in several: one before the flop, one on it, and how it ended.") };
    case "often":
      return {
        name: t("How often"),
        how: t(
          "Of the times you could do it, the share where you did. “Someone raised, you called” at 12% means: of the times someone raised before you, you called about 1 in 8. It tells you how you play, and settles in a few hundred hands.",
        ),
      };
    case "times":
      return { name: t("Times"), how: t("How many times you did it, then how many times you could have: “142 / 1,218” is 142 of 1,218 chances.") };
    case "result":
      return {
        name: t("Result in big blinds"),
        how: `${t("What the hands of this habit won or lost in the end, the whole hand counted. It depends on the cards you held as much as on the choice.")} ${help("bb").how}`,
      };
    case "per100":
      return {
        name: t("Big blinds per 100 hands"),
        how: `${t("The same over 100 hands, so a habit you show often and one you show rarely can be set side by side. Over a few hundred hands it is mostly the luck of the cards.")} ${help("bbPer100").how}`,
      };
    case "usually":
      return {
        name: t("Usually"),
        how: t(
          "Where a winning regular’s number usually falls, from the leak finder’s ranges, shown only where it has one for the same number; the faint dashed band on the bar. A guide, not a rule; hidden while a poker client is open.",
        ),
      };
    case "change":
      return {
        name: t("Before → now"),
        how: t(
          "How often you did it in {{earlier}}, then in {{recent}}. Shown only when both have at least 30 chances. An arrow marks a gap bigger than chance alone tends to make; up or down is neither good nor bad.",
          stretches,
        ),
      };
  }
}

/** The terms of "How Your habits are counted", in their order. */
export function countedTerms(): Help[] {
  return [
    {
      name: t("How often"),
      how: t("The times you did it divided by the times you could, as a whole percent: 142 of 1,218 is 12%. It says how you play and settles in a few hundred hands."),
    },
    { name: t("Times"), how: t("The same two numbers: how many times you did it, and how many times you could.") },
    {
      name: t("Result and Per 100 hands"),
      how: t(
        "What the hands you did it in won or lost, the whole hand counted, and the same per 100 such hands. It hangs on the cards as much as on the choice. “–” where the spot decides it (a fold always loses, a hand won at showdown always wins), and Per 100 hands only from {{hands}} hands.",
        { hands: PER_100_FROM },
      ),
    },
    {
      name: t("Usually"),
      how: t(
        "Where a winning regular’s number usually falls, from the leak finder’s ranges for your game and table size, shown only where its number counts exactly the same as the row: c-bet, checking after raising (100 − c-bet), 3-bet, folding when re-raised, going to showdown, winning at showdown (a split pot too), and raising first from the button or the small blind. Hidden while a poker client is open.",
      ),
    },
    {
      name: t("Before → now"),
      how: t(
        "How often in the stretch before, then in the recent one (the last 30 days, or the period’s own days), when each has at least {{chances}} chances. The arrow shows only when the gap is bigger than chance alone tends to make (a two-proportion test at 95%); up or down is neither good nor bad.",
        { chances: COMPARE_CHANCES },
      ),
    },
    {
      name: t("By position"),
      how: t("The same habit seat by seat. “–” where the spot cannot happen in that seat (the big blind’s own spots elsewhere), or came up under {{chances}} times there.", {
        chances: SEAT_CHANCES,
      }),
    },
    { name: t("Rows left out"), how: t("A spot that came up under {{chances}} times in the hands picked is left out, and counted in the header.", { chances: MIN_CHANCES }) },
    {
      name: t("Your habits at a glance"),
      how: t(
        "Up to three lines: the clearest change over time, the habit furthest outside its usual range, and what you do most. Under {{hands}} hands, one line that the numbers have yet to settle.",
        { hands: SETTLE_HANDS },
      ),
    },
  ];
}
