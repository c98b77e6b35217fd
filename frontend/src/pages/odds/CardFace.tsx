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
  /**
   * A hard one-pixel edge in place of the soft shadow: for lists that draw
   * many small cards, as a blurred shadow is dear to paint without a
   * graphics processor.
   */
  flat?: boolean;
  className?: string;
}

export function CardFace({ card, width = 40, faded = false, deck = "standard", emptyColor, flat = false, className }: CardFaceProps) {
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
        "inline-flex items-center justify-center rounded-md border border-black/15 font-semibold leading-none select-none",
        flat ? "shadow-[0_1px_0_rgb(0_0_0/0.12)]" : "shadow-sm",
        faded && "opacity-30",
        className,
      )}
    >
      {cardText(card)}
    </span>
  );
}
