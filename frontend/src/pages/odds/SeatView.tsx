// One seat of the odds calculator's table: its label, its two card places,
// and, once counted, its chances, the hand it made and its outs, drawn in the
// chosen look (the Classic look with whole sentences, the others shorter).
import type { PointerEvent } from "react";
import { t } from "../../frame/i18n/strings";
import { CATEGORY_NAMES } from "../../equity/categories";
import { categoryOf, handValue } from "../../equity/handValue";
import { chanceOfHitting, type Outs } from "../../equity/odds";
import { percentText } from "../../equity/percent";
import { PlaceButton } from "./PlaceButton";
import { cardText } from "./practiceHands";
import type { DeckId, Look } from "./oddsLooks";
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
  look: Look;
  deck: DeckId;
  onPress: (place: Place) => void;
  onPointerDown: (event: PointerEvent, place: Place) => void;
}

function outsTooltip(outs: Outs): string {
  const list = [...outs.winning.map(cardText), ...outs.splitting.map((card) => t("{{card}} (split)", { card: cardText(card) }))].join(", ");
  return outs.winning.length + outs.splitting.length === 0 ? t("No card puts this hand ahead on the next street") : t("Outs: {{list}}", { list });
}

function OutsLine({ outs, boardCount }: { outs: Outs; boardCount: number }) {
  const winning = outs.winning.length;
  const split = outs.splitting.length;
  const next = percentText(chanceOfHitting(winning, outs.left, 1));
  return (
    <span title={outsTooltip(outs)} className="text-xs text-text-muted">
      {split > 0 ? t("{{count}} outs + {{split}} to split", { count: winning, split }) : t("{{count}} outs", { count: winning })}
      {winning > 0 &&
        (boardCount === 3
          ? ` · ${t("{{next}} next card · {{river}} by the river", { next, river: percentText(chanceOfHitting(winning, outs.left, 2)) })}`
          : ` · ${t("{{next}} next card", { next })}`)}
    </span>
  );
}

/** The short outs line of the other looks. */
function shortOuts(outs: Outs, boardCount: number, result: SeatResult): string {
  const winning = outs.winning.length;
  if (result.win + result.tie === 0) return t("drawing dead");
  if (winning + outs.splitting.length === 0) return t("no outs on the next card");
  const parts = [t("{{count}} outs", { count: winning }), t("{{next}} next", { next: percentText(chanceOfHitting(winning, outs.left, 1)) })];
  if (boardCount === 3) parts.push(t("{{river}} river", { river: percentText(chanceOfHitting(winning, outs.left, 2)) }));
  return parts.join(" · ");
}

function ClassicResult({ result }: { result: SeatResult }) {
  return (
    <span
      className="rounded-md px-1.5 py-0.5 text-xs font-semibold tabular-nums"
      style={result.leads ? { background: "var(--color-equity-leading)", color: "#fff" } : { background: "rgba(0,0,0,0.3)", color: "#fff" }}
    >
      {result.tie > 0
        ? t("Win {{win}} · Tie {{tie}}", { win: percentText(result.win), tie: percentText(result.tie) })
        : t("Win {{win}}", { win: percentText(result.win) })}
    </span>
  );
}

function ShortResult({ result, look }: { result: SeatResult; look: Look }) {
  const win = t("W {{chance}}", { chance: percentText(result.win) });
  const tie = result.tie > 0 ? (look.bars ? t("tie {{chance}}", { chance: percentText(result.tie) }) : t("T {{chance}}", { chance: percentText(result.tie) })) : null;
  if (look.bars)
    return (
      <span className="flex w-32 flex-col gap-0.5 text-[11px] font-semibold tabular-nums" style={{ color: look.ink }}>
        <span className="relative h-4 overflow-hidden rounded-sm" style={{ background: look.badge }}>
          <span className="absolute inset-y-0 left-0" style={{ width: `${Math.round(result.win * 100)}%`, background: look.lead, opacity: result.leads ? 1 : 0.55 }} />
          <span className="relative px-1" style={{ color: result.leads ? look.leadInk : look.ink }}>
            {win}
          </span>
        </span>
        {tie !== null && <span className="text-[10px] opacity-80">{tie}</span>}
      </span>
    );
  return (
    <span
      className={look.big ? "rounded-md px-2 py-0.5 text-base font-bold tabular-nums" : "rounded-md px-1.5 py-0.5 text-xs font-semibold tabular-nums"}
      style={result.leads ? { background: look.lead, color: look.leadInk } : { background: look.badge, color: look.big ? look.lead : look.ink }}
    >
      {win}
      {tie !== null && <span className="ml-1.5 font-medium opacity-80">{tie}</span>}
    </span>
  );
}

export function SeatView({ seat, cards, board, selected, result, look, deck, onPress, onPointerDown }: SeatViewProps) {
  const label = seat === 0 ? t("Your cards") : t("Player {{number}}", { number: seat + 1 });
  const full = cards[0] !== null && cards[1] !== null;
  const made = full && board.length >= 3 ? CATEGORY_NAMES[categoryOf(handValue([cards[0]!, cards[1]!, ...board]))] : null;
  const classic = look.id === "default";
  const outs = result?.outs != null && !result.outs.ahead ? result.outs : null;
  return (
    <section aria-label={label} className="flex w-36 flex-col items-center gap-1 text-center">
      <span
        className={look.plates ? "rounded-sm border px-2 py-0.5 text-xs font-semibold" : "text-xs font-medium"}
        style={look.plates ? { background: "#2b1d12", borderColor: look.lead, color: look.lead } : { color: look.ink }}
      >
        {label}
      </span>
      <span className="flex gap-1">
        {([0, 1] as const).map((slot) => {
          const place: Place = { kind: "seat", seat, slot };
          return (
            <PlaceButton
              key={slot}
              place={place}
              card={cards[slot]}
              label={`${label} ${slot + 1}`}
              selected={selected?.kind === "seat" && selected.seat === seat && selected.slot === slot}
              deck={deck}
              emptyColor={look.ink}
              onPress={() => onPress(place)}
              onPointerDown={(event) => onPointerDown(event, place)}
            />
          );
        })}
      </span>
      {result !== null && (classic ? <ClassicResult result={result} /> : <ShortResult result={result} look={look} />)}
      {made !== null && (
        <span className="text-xs" style={{ color: look.ink }}>
          {t(made)}
        </span>
      )}
      {outs !== null &&
        (classic ? (
          <span className="rounded bg-surface/90 px-1">
            <OutsLine outs={outs} boardCount={board.length} />
          </span>
        ) : (
          <span title={outsTooltip(outs)} className="text-[11px]" style={{ color: look.ink, opacity: 0.85 }}>
            {shortOuts(outs, board.length, result!)}
          </span>
        ))}
    </section>
  );
}
