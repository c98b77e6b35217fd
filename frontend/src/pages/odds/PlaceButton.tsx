// A card place on the table: a button that holds a card or nothing; a click
// sends its card back to the deck and selects it; a card is dragged from it
// with the pointer, and the place names itself for a drop.
import type { PointerEvent } from "react";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";
import type { DeckId } from "./oddsLooks";
import type { Place } from "./oddsTable";

export interface PlaceButtonProps {
  place: Place;
  card: string | null;
  label: string;
  selected: boolean;
  deck: DeckId;
  /** The outline of the place while empty. */
  emptyColor: string;
  onPress: () => void;
  onPointerDown: (event: PointerEvent) => void;
}

export function PlaceButton({ place, card, label, selected, deck, emptyColor, onPress, onPointerDown }: PlaceButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      aria-pressed={selected}
      data-place={JSON.stringify(place)}
      onClick={onPress}
      onPointerDown={onPointerDown}
      className={cx(
        "touch-none rounded-md p-0.5 outline-none",
        selected ? "ring-2 ring-accent ring-offset-1" : "focus-visible:ring-2 focus-visible:ring-accent",
      )}
    >
      <CardFace card={card} width={40} deck={deck} emptyColor={emptyColor} className={card === null ? "bg-black/10" : undefined} />
    </button>
  );
}
