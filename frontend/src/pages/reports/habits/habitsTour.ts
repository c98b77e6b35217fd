// The steps of the habits view's guided tour, each with the part of the view it
// rings. What they say follows what the view shows: the hands counted, the
// first key habit, the picked row, and whether advice is hidden while a poker
// client is open (then the ranges and the findings are not there to show).
import { t } from "../../../frame/i18n/strings";
import type { TourStep } from "../../../ui/GuidedTour";

export interface HabitsTourFacts {
  /** The hands the view counts, or null before its answer. */
  hands: number | null;
  /** The first key habit's sentence, when there is one. */
  keySentence: string | null;
  /** The picked row's label, when a row is picked. */
  pickedHabit: string | null;
  /** True while a poker client that bans strategy advice is open. */
  adviceHidden: boolean;
}

const lowerFirst = (text: string) => text.charAt(0).toLocaleLowerCase() + text.slice(1);

export function habitsTourSteps({ hands, keySentence, pickedHabit, adviceHidden }: HabitsTourFacts): TourStep[] {
  const steps: TourStep[] = [
    {
      target: null,
      title: t("Welcome to Your habits"),
      text: t("See how you play: what you do most, and how it’s changing. This short tour shows you around."),
    },
    {
      target: "scope",
      title: t("Choose which hands count"),
      text:
        hands !== null && hands > 0
          ? t("Everything below follows this bar. Pick the game, the days and a seat: right now it counts {{count}} of your hands.", { count: hands })
          : t("Everything below follows this bar. Pick the game, the days and a seat."),
    },
    {
      target: "key-habits",
      title: t("Your key habits"),
      text:
        keySentence !== null
          ? t("These five say the most about your play. Here: {{sentence}}.", { sentence: lowerFirst(keySentence) })
          : t("These five say the most about your play. Each shows how often you did it, out of the times you could."),
    },
    adviceHidden
      ? {
          target: "columns",
          title: t("How you are changing"),
          text: t("See whether your play is changing. “Before → now” sets your recent hands beside earlier ones, with an arrow only when the change is more than chance."),
        }
      : {
          target: "columns",
          title: t("Where you stand, and how you change"),
          text: t(
            "See where you stand, and if you’re changing. “Usually” is where winning regulars tend to be; “Before → now” sets your recent hands beside earlier ones, with an arrow only when the change is more than chance.",
          ),
        },
    {
      target: "view",
      title: t("Seat by seat"),
      text: t("Most players play each seat differently. Switch to By position to see every habit, seat by seat."),
    },
    {
      target: "spot",
      title: t("A closer look at one habit"),
      text:
        pickedHabit !== null
          ? t("See the hands behind a number. Here it is “{{habit}}”: its newest hands, the ones that lost the most, and a way to open them all in Hands.", { habit: pickedHabit })
          : t("See the hands behind a number. Click any row to see its newest hands, the ones that lost the most, and a way to open them all in Hands."),
    },
  ];
  if (!adviceHidden)
    steps.push({
      target: "findings",
      title: t("Your habits at a glance"),
      text: t("The page in a few plain words. They name your clearest change and what you do most."),
    });
  steps.push({
    target: "tutorial",
    title: t("That’s it"),
    text: t("Come back after your next session to see what changed. You can open this tour again with the Tutorial button."),
  });
  return steps;
}
