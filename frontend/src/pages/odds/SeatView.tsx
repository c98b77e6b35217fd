// One seat of the odds calculator's table: its label, its two card places,
// and, once counted, its chances, the hand it made and its outs.
import type { DragEvent } from "react";
import { t } from "../../frame/i18n/strings";
import { CATEGORY_NAMES } from "../../equity/categories";
import { categoryOf, handValue } from "../../equity/handValue";
import { chanceOfHitting, type Outs } from "../../equity/odds";
import { percentText } from "../../equity/percent";
import { cx } from "../../ui/classes";
import { PlaceButton } from "./PlaceButton";
import { cardText } from "./practiceHands";
import type { Place } from "./oddsTable";

export interface SeatResult {
  win: number;
  tie: number;
  leads: boolean;
  outs: Outs | null;
}

export interface SeatViewProps {
  seat: number;
  cards: [string | null, string | null];
  board: string[];
  selected: Place | null;
  result: SeatResult | null;
  onPress: (place: Place) => void;
  onDragFrom: (event: DragEvent, place: Place) => void;
  onDropOn: (event: DragEvent, place: Place) => void;
}

function OutsLine({ outs, boardCount }: { outs: Outs; boardCount: number }) {
  const winning = outs.winning.length;
  const split = outs.splitting.length;
  const list = [...outs.winning.map(cardText), ...outs.splitting.map((card) => t("{{card}} (split)", { card: cardText(card) }))].join(", ");
  const tooltip = winning + split === 0 ? t("No card puts this hand ahead on the next street") : t("Outs: {{list}}", { list });
  const next = percentText(chanceOfHitting(winning, outs.left, 1));
  return (
    <span title={tooltip} className="text-xs text-text-muted">
      {split > 0 ? t("{{count}} outs + {{split}} to split", { count: winning, split }) : t("{{count}} outs", { count: winning })}
      {winning > 0 &&
        (boardCount === 3
          ? ` · ${t("{{next}} next card · {{river}} by the river", { next, river: percentText(chanceOfHitting(winning, outs.left, 2)) })}`
          : ` · ${t("{{next}} next card", { next })}`)}
    </span>
  );
}

export function SeatView({ seat, cards, board, selected, result, onPress, onDragFrom, onDropOn }: SeatViewProps) {
  const label = seat === 0 ? t("Your cards") : t("Player {{number}}", { number: seat + 1 });
  const full = cards[0] !== null && cards[1] !== null;
  const made = full && board.length >= 3 ? CATEGORY_NAMES[categoryOf(handValue([cards[0]!, cards[1]!, ...board]))] : null;
  return (
    <section aria-label={label} className="flex w-36 flex-col items-center gap-1 text-center">
      <span className="text-xs font-medium text-white/80">{label}</span>
      <span className="flex gap-1">
        {([0, 1] as const).map((slot) => {
          const place: Place = { kind: "seat", seat, slot };
          return (
            <PlaceButton
              key={slot}
              card={cards[slot]}
              label={`${label} ${slot + 1}`}
              selected={selected?.kind === "seat" && selected.seat === seat && selected.slot === slot}
              onPress={() => onPress(place)}
              onDragStart={(event) => onDragFrom(event, place)}
              onDrop={(event) => onDropOn(event, place)}
            />
          );
        })}
      </span>
      {result !== null && (
        <span
          className={cx(
            "rounded-md px-1.5 py-0.5 text-xs font-semibold tabular-nums",
            result.leads ? "bg-equity-leading text-white" : "bg-black/30 text-white",
          )}
        >
          {result.tie > 0
            ? t("Win {{win}} · Tie {{tie}}", { win: percentText(result.win), tie: percentText(result.tie) })
            : t("Win {{win}}", { win: percentText(result.win) })}
        </span>
      )}
      {made !== null && <span className="text-xs text-white/80">{t(made)}</span>}
      {result?.outs != null && !result.outs.ahead && (
        <span className="rounded bg-surface/90 px-1">
          <OutsLine outs={result.outs} boardCount={board.length} />
        </span>
      )}
    </section>
  );
}
