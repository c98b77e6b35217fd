// A card drawn as a small picture: rank and suit symbol in the colours of the
// chosen card design; an empty place as a dashed outline.
import { cx } from "../../ui/classes";
import { cardColors, deckOf, type DeckId } from "./oddsLooks";
import { cardText } from "./practiceHands";

export interface CardFaceProps {
  card: string | null;
  width?: number;
  faded?: boolean;
  deck?: DeckId;
  /** The outline of an empty place. */
  emptyColor?: string;
  className?: string;
}

export function CardFace({ card, width = 40, faded = false, deck = "standard", emptyColor, className }: CardFaceProps) {
  const style = { width, height: Math.round(width * 1.4), fontSize: Math.round(width * 0.42) };
  if (card === null)
    return (
      <span
        aria-hidden
        className={cx("inline-block rounded-md border-2 border-dashed border-border", className)}
        style={emptyColor === undefined ? style : { ...style, borderColor: emptyColor }}
      />
    );
  const { face, ink } = cardColors(deckOf(deck), card);
  return (
    <span
      role="img"
      aria-label={cardText(card)}
      data-deck={deck}
      style={{ ...style, background: face, color: ink }}
      className={cx(
        "inline-flex items-center justify-center rounded-md border border-black/15 font-semibold leading-none shadow-sm select-none",
        faded && "opacity-30",
        className,
      )}
    >
      {cardText(card)}
    </span>
  );
}
