// A card of the pages' lists and of the odds calculator, drawn by the one card
// component in the chosen deck (the replayer's, unless the page names one) and
// named as the page writes cards; an empty place is a dashed outline.
import { useContext } from "react";
import { DeckContext, PlayingCard } from "../../replay/cards/PlayingCard";
import { cx } from "../../ui/classes";
import type { DeckId } from "./oddsLooks";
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

export function CardFace({ card, width = 40, faded = false, deck, emptyColor, className }: CardFaceProps) {
  const surrounding = useContext(DeckContext);
  if (card === null) {
    const style = { width, height: Math.round(width * 1.4) };
    return (
      <span
        aria-hidden
        className={cx("inline-block rounded-md border-2 border-dashed border-border", className)}
        style={emptyColor === undefined ? style : { ...style, borderColor: emptyColor }}
      />
    );
  }
  return <PlayingCard card={card} width={width} deck={deck ?? surrounding} label={cardText(card)} className={cx("inline-block", faded && "opacity-30", className)} />;
}
