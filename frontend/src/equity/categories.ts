// The names of the nine kinds of hand, as the pages show them.
import { translatable } from "../frame/i18n/strings";
import { categoryOf, handValue } from "./handValue";

export const CATEGORY_NAMES: readonly string[] = [
  translatable("High card"),
  translatable("Pair"),
  translatable("Two pair"),
  translatable("Three of a kind"),
  translatable("Straight"),
  translatable("Flush"),
  translatable("Full house"),
  translatable("Four of a kind"),
  translatable("Straight flush"),
];

/** The English name (a translation key) of the kind of hand the cards make. */
export function categoryName(cards: readonly string[]): string {
  return CATEGORY_NAMES[categoryOf(handValue(cards))];
}
