// The eight lessons of the Statistics page: what each shows and says, and how
// finishing one moves the page's record on.
import { translatable } from "../../frame/i18n/strings";
import type { StatId } from "../../hud/catalogue";
import { LESSON_COUNT, type StatisticsValue } from "./statisticsValue";

type Illustration = { kind: "sample" } | { kind: "stat"; stat: StatId; companions: readonly StatId[] } | { kind: "positions" };

export interface Lesson {
  title: string;
  illustration: Illustration;
  intro: string;
  points: readonly (readonly [string, string])[];
}

export const LESSONS: readonly Lesson[] = [
  {
    title: translatable("What is a hand sample"),
    illustration: { kind: "sample" },
    intro: translatable(
      "Every number on this page is a share: how many times you did something, out of the times you could have. Those “could have” moments are its chances. The hands behind it are your sample.",
    ),
    points: [
      [translatable("More chances, steadier numbers"), translatable("After 20 hands a number can be anything. After a few thousand it barely moves. Each stat tells you how many chances it is built on.")],
      [translatable("Some stats fill up slowly"), translatable("Every hand counts for VPIP, but 3-Bet only counts when someone raised before you. So it needs many more hands to settle.")],
      [translatable("Faded means “not yet”"), translatable("A marker drawn faded has only a few chances behind it. Read it as a first impression, not a result.")],
    ],
  },
  {
    title: translatable("VPIP: how often you play"),
    illustration: { kind: "stat", stat: "vpip", companions: [] },
    intro: translatable(
      "VPIP stands for “Voluntarily Put $ In Pot”. It counts the hands where you chose to put chips in before the flop: by calling or raising. Posting a blind is not a choice, so it does not count.",
    ),
    points: [
      [translatable("Low number"), translatable("You fold most hands before the flop and play only some of them.")],
      [translatable("High number"), translatable("You get involved in many hands, with a wider range of cards.")],
      [
        translatable("It depends on the table"),
        translatable("With fewer players, every hand is worth more, so numbers are higher at 6-max than at 9-max. The usual range shown matches your table size."),
      ],
    ],
  },
  {
    title: translatable("PFR: how often you raise"),
    illustration: { kind: "stat", stat: "pfr", companions: ["vpip"] },
    intro: translatable("PFR is “Preflop Raise”: the hands where you raised before the flop. Every raise is also a VPIP hand, so PFR is never higher than VPIP."),
    points: [
      [translatable("Read it next to VPIP"), translatable("The gap between the two is the hands you played by calling. A small gap means most hands you played, you raised.")],
      [translatable("What it measures"), translatable("How often you take the lead before the flop, rather than follow someone else.")],
    ],
  },
  {
    title: translatable("3-Bet: re-raising"),
    illustration: { kind: "stat", stat: "threeBet", companions: [] },
    intro: translatable(
      "When someone raises before the flop and you raise again, that is a 3-bet (the blinds are the 1st bet, the raise the 2nd). This counts how often you did it when you had the chance.",
    ),
    points: [
      [translatable("Chances, not hands"), translatable("Only hands where someone raised before you count. That is why 3-Bet takes many more hands than VPIP to settle.")],
      [translatable("Small numbers are usual"), translatable("A few percent is usual. A difference of 2 or 3 points is already a big one here.")],
    ],
  },
  {
    title: translatable("Aggression"),
    illustration: { kind: "stat", stat: "af", companions: ["afFlop", "afTurn", "afRiver"] },
    intro: translatable(
      "AF, the Aggression Factor, compares how often you bet or raise after the flop with how often you just call. It is a ratio, not a percentage, counted in hands: 2.0 means two hands with a bet or raise for every hand with a call.",
    ),
    points: [
      [translatable("Checks and folds are left out"), translatable("Only bets, raises and calls count. So AF tells you how you act when you put money in, not how often.")],
      [translatable("Per street"), translatable("The same ratio, counted on the flop, turn and river alone, shows where your betting changes.")],
    ],
  },
  {
    title: translatable("C-bet: betting again"),
    illustration: { kind: "stat", stat: "cbet", companions: ["foldToCbet", "turnCbet"] },
    intro: translatable("A continuation bet is a bet on the flop by the player who raised before it. C-Bet counts how often you did it, when you were that raiser."),
    points: [
      [translatable("Two sides"), translatable("Fold to C-Bet is the same moment seen from the other seat: how often you folded when someone else made that bet at you.")],
      [translatable("Turn C-bet"), translatable("Betting again on the turn after a flop c-bet. Fewer chances, so it settles later.")],
    ],
  },
  {
    title: translatable("Showdown"),
    illustration: { kind: "stat", stat: "wtsd", companions: ["wsd", "wwsf"] },
    intro: translatable(
      "WTSD (“Went to Showdown”) counts, of the flops you saw, how often you went all the way to show the cards. W$SD (“Won $ at Showdown”) counts how often you won when you got there.",
    ),
    points: [
      [translatable("Read them as a pair"), translatable("WTSD is how often you reach a showdown; W$SD is what happens once you do.")],
      [translatable("WWSF"), translatable("“Won When Saw Flop”: of the flops you saw, how often you won the pot, with or without a showdown.")],
    ],
  },
  {
    title: translatable("Positions"),
    illustration: { kind: "positions" },
    intro: translatable(
      "Where you sit changes what you can play. The later you act, the more you have seen before deciding. So VPIP is split by seat: early, middle, cut-off, button and the blinds.",
    ),
    points: [
      [translatable("Rising towards the button"), translatable("Usually the number grows from early position to the button. Each seat has its own usual range.")],
      [translatable("The blinds are different"), translatable("In the big blind you already have chips in, so calling is cheap and VPIP there looks different from PFR.")],
    ],
  },
];

/**
 * "Got it" on a lesson: it joins the finished ones (once), and the next lesson
 * opens; on the last one the lessons are done, the mode kept.
 */
export function finishLesson(value: StatisticsValue, lesson: number): { value: StatisticsValue; next: number } {
  const finished = value.lessonsFinished.includes(lesson) ? value.lessonsFinished : [...value.lessonsFinished, lesson].sort((a, b) => a - b);
  const last = lesson >= LESSON_COUNT - 1;
  return { value: { ...value, lessonsFinished: finished, lessonsDone: last ? true : value.lessonsDone }, next: last ? lesson : lesson + 1 };
}

/** "I’m an expert, skip the tutorial": the lessons are done and the page shows its Table view. */
export function skipLessons(value: StatisticsValue): StatisticsValue {
  return { ...value, lessonsDone: true, mode: "expert" };
}

/** The width of a sample bar: chances over hands, at least 1 % and at most 100 %. */
export function sampleBarWidth(chances: number, hands: number): number {
  if (hands <= 0) return 1;
  return Math.min(100, Math.max(1, (chances / hands) * 100));
}
