// A kept spot told in brief: each seat's cards and chances, then the board.
import { t } from "../../frame/i18n/strings";
import { CATEGORY_NAMES } from "../../equity/categories";
import { percentText } from "../../equity/percent";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";
import { streetOf, type PracticeSpot } from "./practiceHands";

export function SpotSummary({ spot, cardWidth = 24 }: { spot: PracticeSpot; cardWidth?: number }) {
  const best = Math.max(...spot.seats.map((seat) => seat.win + seat.tie / 2));
  return (
    <div className="flex flex-wrap items-start gap-4 text-xs">
      {spot.seats.map((seat) => (
        <div key={seat.seat} className="flex flex-col gap-1">
          <span className="text-text-muted">{seat.seat === 0 ? t("You") : t("Player {{number}}", { number: seat.seat + 1 })}</span>
          <span className="flex gap-0.5">
            {seat.cards.map((card) => (
              <CardFace key={card} card={card} width={cardWidth} />
            ))}
          </span>
          <span className={cx("font-medium tabular-nums", best > 0 && seat.win + seat.tie / 2 === best && "text-positive")}>
            {percentText(seat.win)}
          </span>
          {seat.tie > 0 && <span className="text-text-muted">{t("tie {{chance}}", { chance: percentText(seat.tie) })}</span>}
          {seat.made != null && <span className="text-text-muted">{t(CATEGORY_NAMES[seat.made] ?? "")}</span>}
        </div>
      ))}
      <div className="flex flex-col gap-1 border-l border-border pl-4">
        <span className="text-text-muted">
          {spot.board.length === 0 ? t("Board") : t("Board · {{street}}", { street: t(streetOf(spot)) })}
        </span>
        {spot.board.length === 0 ? (
          <span>{t("Preflop")}</span>
        ) : (
          <span className="flex gap-0.5">
            {spot.board.map((card) => (
              <CardFace key={card} card={card} width={cardWidth} />
            ))}
          </span>
        )}
      </div>
    </div>
  );
}
