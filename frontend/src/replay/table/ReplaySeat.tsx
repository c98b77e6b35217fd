// One seat of the replay table: the name plate with the player's name (or, for
// a moment after an action, the action's word) and stack, the hole cards
// peeking out behind it, the marks for a note and a label, and the equity badge
// of the "Show all" mode.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { PlayingCard } from "../cards/PlayingCard";
import type { SeatState } from "../model/frames";
import { formatAmount, useAmounts } from "../settings/amounts";
import type { HoleCards } from "../settings/replayerSettings";
import type { PlayerLook } from "./playerLooks";
import { equityPercent, evText } from "./seatTexts";
import type { Point } from "./tableGeometry";

export const HOLE_CARD_WIDTH = 46;
const BADGE_MS = 2000;
const SLIDE_MS = 200;
const FADE_MS = 300;

export type PlateRing = "winner" | "actor" | "neutral";

export interface SeatView {
  seat: SeatState | null;
  /** The seat number, for an empty seat's "Player missing". */
  number: number;
  look: PlayerLook;
  hero: boolean;
  ring: PlateRing;
  /** The player's latest action on the street, and whether this step brought it. */
  latestAction: { word: string; step: number } | null;
  freshAction: boolean;
  equity: { share: number; ev: number | null; best: boolean } | null;
  note: boolean;
  label: { name: string; color: string } | null;
}

export interface ReplaySeatProps extends SeatView {
  plate: Point;
  /** The badge goes to the left of the plate for seats right of the centre. */
  rightOfCentre: boolean;
  bigBlind: number;
  holeCards: HoleCards;
  onSwitchAmounts?: () => void;
  /** Switching to chips from big blinds, for the stack's tooltip. */
  inBigBlinds: boolean;
  hud?: ReactNode;
  registerPart: (key: string, element: HTMLElement | null) => void;
}

/** Whether a seat is out of the hand for now: never dealt in, folded or sitting out. */
export function seatIsOut(seat: SeatState | null): boolean {
  return seat === null || !seat.dealtIn || seat.folded || seat.sittingOut;
}

function ActionBadge({ word, step }: { word: string; step: number }) {
  const ref = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const element = ref.current;
    if (element === null || typeof element.animate !== "function") return;
    const animation = element.animate(
      [
        { transform: "translateY(100%)", opacity: 0, offset: 0 },
        { transform: "translateY(0)", opacity: 1, offset: SLIDE_MS / (BADGE_MS + FADE_MS) },
        { transform: "translateY(0)", opacity: 1, offset: BADGE_MS / (BADGE_MS + FADE_MS) },
        { transform: "translateY(0)", opacity: 0, offset: 1 },
      ],
      { duration: BADGE_MS + FADE_MS, fill: "forwards" },
    );
    return () => animation.cancel();
  }, [step]);
  return (
    <span ref={ref} className="absolute inset-0 flex items-center justify-center font-semibold uppercase tracking-wide" data-action-badge>
      {word}
    </span>
  );
}

/**
 * The action word a seat shows: taken when a step forward brings a new latest
 * action, kept for its 2,000 ms and its fade, and dropped at once when the
 * seat's latest action changes again.
 */
function useActionBadge(latest: SeatView["latestAction"], fresh: boolean): SeatView["latestAction"] {
  const [shown, setShown] = useState<SeatView["latestAction"]>(null);
  const current = shown !== null && latest !== null && latest.step === shown.step ? shown : null;
  if (fresh && latest !== null && shown?.step !== latest.step) setShown(latest);
  else if (shown !== null && current === null && !fresh) setShown(null);
  useEffect(() => {
    if (current === null) return;
    const timer = setTimeout(() => setShown(null), BADGE_MS + FADE_MS);
    return () => clearTimeout(timer);
  }, [current]);
  return current;
}

/** One seat. */
export function ReplaySeat(props: ReplaySeatProps) {
  const { seat, look, hero, ring, latestAction, freshAction, equity, note, label, plate, rightOfCentre, holeCards, onSwitchAmounts, inBigBlinds, hud, registerPart } = props;
  const amounts = useAmounts();
  const badge = useActionBadge(latestAction, freshAction);
  const nameRef = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const element = nameRef.current;
    if (badge === null || element === null || typeof element.animate !== "function") return;
    const animation = element.animate(
      [
        { transform: "translateY(0)", opacity: 1, offset: 0 },
        { transform: "translateY(-100%)", opacity: 0, offset: SLIDE_MS / (BADGE_MS + FADE_MS) },
        { transform: "translateY(-100%)", opacity: 0, offset: BADGE_MS / (BADGE_MS + FADE_MS) },
        { transform: "translateY(0)", opacity: 1, offset: 1 },
      ],
      { duration: BADGE_MS + FADE_MS },
    );
    return () => animation.cancel();
  }, [badge]);

  if (seat === null)
    return (
      <div className="absolute -translate-x-1/2 -translate-y-1/2" style={{ left: plate.x, top: plate.y }} data-seat={props.number}>
        <div className="flex min-w-32 items-center justify-center rounded-xl border border-dashed border-seat-plate-ring bg-seat-plate/50 px-3 py-2 text-xs text-seat-frost-muted backdrop-blur-sm">
          {t("Player missing")}
        </div>
      </div>
    );

  const out = seatIsOut(seat);
  const showsCards = seat.dealtIn && !seat.folded && !seat.sittingOut;
  const stackText = seat.sittingOut ? t("sitting out") : seat.allIn && seat.stack === 0 ? t("all-in") : formatAmount(seat.stack, amounts);
  const ringColor = ring === "winner" ? "var(--color-positive)" : ring === "actor" ? look.color : undefined;
  const cards = seat.cards ?? [null, null];
  return (
    <div
      className="absolute -translate-x-1/2 -translate-y-1/2"
      style={{ left: plate.x, top: plate.y }}
      data-seat={seat.seat}
      data-player={seat.player}
      data-out={out ? "" : undefined}
    >
      {showsCards && (
        <div
          ref={(element) => registerPart(`cards:${seat.player}`, element)}
          className={cx("absolute left-1/2 flex -translate-x-1/2", holeCards === "flat" ? "gap-1" : "")}
          style={{ bottom: "calc(100% - 18px)" }}
          data-hole-cards
        >
          {cards.slice(0, 2).map((card, index) => (
            <PlayingCard
              key={index}
              card={card}
              width={HOLE_CARD_WIDTH}
              transform={holeCards === "tilted" ? `rotate(${index === 0 ? -6 : 6}deg)` : undefined}
              transformOrigin={holeCards === "tilted" ? "bottom center" : undefined}
              className={holeCards === "tilted" && index === 1 ? "-ml-4" : undefined}
              style={{ filter: "drop-shadow(0 2px 3px rgb(0 0 0 / 0.35))" }}
            />
          ))}
        </div>
      )}
      <div
        ref={(element) => registerPart(`plate:${seat.player}`, element)}
        className={cx(
          "relative flex min-w-32 flex-col items-center rounded-xl px-3 py-1 shadow-lg transition-[box-shadow,background-color] duration-200",
          out ? "bg-seat-plate/55 text-seat-frost-muted backdrop-blur-sm" : "bg-seat-plate text-seat-plate-text",
        )}
        style={{ boxShadow: ringColor ? `0 0 0 2px ${ringColor}, 0 6px 16px rgb(0 0 0 / 0.35)` : "0 0 0 1px var(--color-seat-plate-ring), 0 6px 16px rgb(0 0 0 / 0.35)" }}
        data-ring={ring}
      >
        <div className={cx("flex w-full flex-col items-center", out && "opacity-70")}>
          <span className="relative block h-[18px] w-full max-w-40 overflow-hidden text-center text-[13px] leading-[18px]">
            <span
              ref={nameRef}
              className="block truncate font-semibold"
              style={{ color: hero && !out ? look.color : undefined }}
              title={seat.player}
            >
              {look.name}
            </span>
            {badge !== null && <ActionBadge word={badge.word} step={badge.step} />}
          </span>
          {onSwitchAmounts !== undefined && !seat.sittingOut ? (
            <button
              type="button"
              className="rounded px-1 text-[13px] leading-[18px] tabular-nums text-seat-plate-muted hover:text-seat-plate-text focus-visible:outline-2 focus-visible:outline-accent"
              title={inBigBlinds ? t("Click to show amounts in chips") : t("Click to show amounts in big blinds")}
              onClick={onSwitchAmounts}
              data-stack
            >
              {stackText}
            </button>
          ) : (
            <span className="text-[13px] leading-[18px] tabular-nums text-seat-plate-muted" data-stack>
              {stackText}
            </span>
          )}
        </div>
        {note && (
          <span
            role="img"
            aria-label={t("You have a note on {{player}}", { player: seat.player })}
            className="absolute -top-1.5 -left-1.5 size-3.5 rounded-sm bg-tone-warm shadow ring-2 ring-seat-plate"
            data-note-mark
          />
        )}
        {label !== null && (
          <span
            role="img"
            aria-label={t("Label: {{name}}", { name: label.name })}
            title={label.name}
            className="absolute -top-1.5 -right-1.5 size-3.5 rounded-full shadow ring-2 ring-seat-plate"
            style={{ background: label.color }}
            data-label-dot
          />
        )}
        {equity !== null && <EquityBadge player={seat.player} equity={equity} left={rightOfCentre} bigBlind={props.bigBlind} />}
      </div>
      {hud}
    </div>
  );
}

const EV_TITLE = translatable(
  "EV: the share of the pot this equity is worth, less what the player put in, had the board been dealt out now. Before rake.",
);

function EquityBadge({ player, equity, left, bigBlind }: { player: string; equity: NonNullable<SeatView["equity"]>; left: boolean; bigBlind: number }) {
  const percent = `${equityPercent(equity.share)}%`;
  const ev = equity.ev === null ? null : evText(equity.ev, bigBlind);
  return (
    <span
      className={cx(
        "absolute top-1/2 flex -translate-y-1/2 flex-col items-center rounded-lg px-2 py-1 text-xs leading-tight font-semibold whitespace-nowrap tabular-nums shadow-md",
        left ? "right-full mr-2" : "left-full ml-2",
        equity.best ? "bg-equity-leading text-white ring-2 ring-positive" : "bg-black/55 text-white",
      )}
      aria-label={
        ev === null ? t("{{player}}'s equity {{equity}}", { player, equity: percent }) : t("{{player}}'s equity {{equity}}, EV {{ev}}", { player, equity: percent, ev })
      }
      title={ev === null ? undefined : t(EV_TITLE)}
      data-equity
    >
      <span>{percent}</span>
      {ev !== null && <span className="text-[10px] font-medium opacity-85">{t("EV {{ev}}", { ev })}</span>}
    </span>
  );
}
