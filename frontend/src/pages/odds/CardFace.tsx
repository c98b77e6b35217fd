// A card drawn as a small picture: rank and suit symbol on white, hearts and
// diamonds in red; an empty place as a dashed outline.
import { cx } from "../../ui/classes";
import { cardText } from "./practiceHands";

export interface CardFaceProps {
  card: string | null;
  width?: number;
  faded?: boolean;
  className?: string;
}

export function CardFace({ card, width = 40, faded = false, className }: CardFaceProps) {
  const style = { width, height: Math.round(width * 1.4), fontSize: Math.round(width * 0.42) };
  if (card === null)
    return <span aria-hidden className={cx("inline-block rounded-md border-2 border-dashed border-border", className)} style={style} />;
  const red = card[1] === "h" || card[1] === "d";
  return (
    <span
      role="img"
      aria-label={cardText(card)}
      style={style}
      className={cx(
        "inline-flex items-center justify-center rounded-md border border-black/15 bg-white font-semibold leading-none shadow-sm select-none",
        red ? "text-red-600" : "text-neutral-900",
        faded && "opacity-30",
        className,
      )}
    >
      {cardText(card)}
    </span>
  );
}
