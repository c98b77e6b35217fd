// A card place on the table: a button that holds a card or nothing; a click
// sends its card back to the deck and selects it; cards are dragged to and
// from it.
import type { DragEvent } from "react";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";

export interface PlaceButtonProps {
  card: string | null;
  label: string;
  selected: boolean;
  onPress: () => void;
  onDragStart: (event: DragEvent) => void;
  onDrop: (event: DragEvent) => void;
}

export function PlaceButton({ card, label, selected, onPress, onDragStart, onDrop }: PlaceButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      aria-pressed={selected}
      draggable={card !== null}
      onClick={onPress}
      onDragStart={onDragStart}
      onDragOver={(event) => event.preventDefault()}
      onDrop={onDrop}
      className={cx("rounded-md p-0.5 outline-none", selected ? "ring-2 ring-accent ring-offset-1" : "focus-visible:ring-2 focus-visible:ring-accent")}
    >
      <CardFace card={card} width={40} className={card === null ? "border-white/40 bg-black/10" : undefined} />
    </button>
  );
}
