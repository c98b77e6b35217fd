// A pile of chips, taller for bigger amounts in big blinds, with its amount
// under it: a bet, a collected pot ("+" before the amount) or the pot.
import { forwardRef, type CSSProperties } from "react";
import { cx } from "../../ui/classes";
import { formatAmount, useAmounts } from "../settings/amounts";
import chips2 from "./pictures/chips-2.svg";
import chips5 from "./pictures/chips-5.svg";
import chips9 from "./pictures/chips-9.svg";
import chips15 from "./pictures/chips-15.svg";

const PICTURE_RATIO = 278 / 158;

/** The picture for an amount: 2 chips under 5 big blinds, 5 under 12, 9 under 25, else 15. */
export function pilePicture(amount: number, bigBlind: number): string {
  if (bigBlind <= 0) return chips2;
  const bb = amount / bigBlind;
  if (bb < 5) return chips2;
  if (bb < 12) return chips5;
  if (bb < 25) return chips9;
  return chips15;
}

export interface ChipPileProps {
  amount: number;
  bigBlind: number;
  height: number;
  /** "+" before the amount: a collected pot. */
  won?: boolean;
  /** The amount's look on the felt (chipInk). */
  ink: CSSProperties;
  className?: string;
  style?: CSSProperties;
  /** Marks for the step animations. */
  part?: string;
}

/** The pile, centred on its box's top middle point. */
export const ChipPile = forwardRef<HTMLDivElement, ChipPileProps>(function ChipPile({ amount, bigBlind, height, won = false, ink, className, style, part }, ref) {
  const amounts = useAmounts();
  return (
    <div ref={ref} className={cx("pointer-events-none absolute flex -translate-x-1/2 -translate-y-1/2 flex-col items-center", className)} style={style} data-part={part}>
      <img src={pilePicture(amount, bigBlind)} alt="" draggable={false} style={{ height, width: Math.round(height * PICTURE_RATIO) }} data-chips />
      <span className="mt-0.5 text-[13px] leading-none font-semibold whitespace-nowrap tabular-nums" style={ink} data-amount>
        {won ? "+" : ""}
        {formatAmount(amount, amounts)}
      </span>
    </div>
  );
});
