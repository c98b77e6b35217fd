// The hands filter bar: the game switch and the cards field leading, the
// filters and the chips of parts other pages set, and "Clear". The cards
// field answers every keystroke at once; the list follows in a transition.
import { startTransition, useEffect, useState } from "react";
import { t } from "../frame/i18n/strings";
import { FilterBar } from "../ui/FilterBar";
import { RemovableChip } from "../ui/RemovableChip";
import { SegmentedControl } from "../ui/SegmentedControl";
import { TextInput } from "../ui/TextInput";
import { cardsValid, filterIsSet, handFilter, type HandFilter } from "./handFilter";
import { handsChips, handsFilters, withGame, type HandsFilterContext } from "./handFilterBar";

export interface HandsFilterBarProps extends HandsFilterContext {
  seen: HandFilter;
  onChange: (filter: HandFilter) => void;
  /** Show the game switch (both kinds of hands, or a game chosen). */
  gameSwitch: boolean;
  tournamentName: string | null;
  /** What "Clear" goes back to; the default filter when absent. */
  cleared?: HandFilter;
}

/** The bar. */
export function HandsFilterBar({ seen, onChange, gameSwitch, tournamentName, cleared, ...context }: HandsFilterBarProps) {
  const [cards, setCards] = useState(seen.heroCards);
  useEffect(() => setCards(seen.heroCards), [seen.heroCards]);
  const typeCards = (text: string) => {
    setCards(text);
    startTransition(() => onChange({ ...seen, heroCards: text }));
  };
  const filters = handsFilters(seen, context, onChange);
  const chips = handsChips(seen, tournamentName);
  const resetTo = cleared ?? handFilter();
  return (
    <FilterBar
      filters={filters}
      leading={
        <>
          {gameSwitch && seen.game !== "all" && (
            <SegmentedControl
              label={t("Game")}
              value={seen.game}
              options={[
                { value: "cash", label: t("Cash games") },
                { value: "tournament", label: t("Tournaments") },
              ]}
              onChange={(game) => onChange(withGame(seen, game as "cash" | "tournament"))}
            />
          )}
          <span className="w-52" title={t("What you held: AK, AKs, AKo, QQ, or a rank alone, A. Ten is T.")}>
            <TextInput
              leadingIcon="spade"
              aria-label={t("Cards")}
              placeholder={t("Cards: AKs, QQ, A")}
              value={cards}
              spellCheck={false}
              aria-invalid={!cardsValid(cards)}
              onChange={(event) => typeCards(event.target.value)}
              className="h-8"
              data-testid="cards-field"
            />
          </span>
        </>
      }
      chips={chips.map((chip) => (
        <span key={chip.id} title={chip.title}>
          <RemovableChip title={chip.label} onRemove={() => onChange({ ...seen, ...chip.remove })} />
        </span>
      ))}
      onClear={filterIsSet(seen) ? () => onChange(resetTo) : undefined}
    />
  );
}
