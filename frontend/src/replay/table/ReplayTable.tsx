// The replay table: one frame of a hand drawn from above, in the chosen look,
// with the user always at the bottom. It grows sideways, then scales up, to use
// the room it has; when the shown step changes it animates from the step shown
// before (see stepAnimations).
import { Fragment, useCallback, useLayoutEffect, useMemo, useRef, type CSSProperties, type ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { useTheme } from "../../frame/theme";
import { cx } from "../../ui/classes";
import { useElementSize } from "../../ui/useElementSize";
import { PlayingCard } from "../cards/PlayingCard";
import { chipInk, feltShade, feltStyle, shapeRounding, type FeltId, type TableShape, type TableStyle } from "../looks/tableLooks";
import { NeonOverlay } from "../looks/NeonOverlay";
import { ACTION_KINDS, type ReplayFrame, type SeatState } from "../model/frames";
import { chipsInPlay, lastActions } from "../model/steps";
import { formatAmount, useAmounts } from "../settings/amounts";
import type { HoleCards } from "../settings/replayerSettings";
import { ChipPile } from "./ChipPile";
import { lookOf, type PlayerLooks } from "./playerLooks";
import { ReplaySeat, type PlateRing, type SeatView } from "./ReplaySeat";
import { actionWord } from "./seatTexts";
import { animateStep, stepGhosts, type Ghost, type StepPlaces } from "./stepAnimations";
import { MAX_SCALE, PREVIEW_MAX_SCALE, positionOf, tableGeometry, tableSizing, type Point } from "./tableGeometry";
import { BOARD_CARD, tablePlaces, type TablePlaces } from "./tablePlaces";

/** What a seat shows of the HUD, and how its panel is drawn. */
export interface SeatHud {
  /** The HUD panel of a seat: `above` for seats in the upper half; `scale` is the table's. */
  panel: (seat: SeatState, position: number, above: boolean, scale: number) => ReactNode;
}

export interface ReplayTableProps {
  frames: readonly ReplayFrame[];
  index: number;
  previousIndex: number | null;
  maxSeats: number;
  buttonSeat: number;
  bigBlind: number;
  heroPlayer: string | null;
  looks: PlayerLooks;
  /** Leave room for HUD panels, and draw them. */
  hudRoom?: boolean;
  hud?: SeatHud | null;
  felt: FeltId;
  shape: TableShape;
  holeCards: HoleCards;
  look: TableStyle;
  equities?: ReadonlyMap<string, number> | null;
  expectations?: ReadonlyMap<string, number> | null;
  onSwitchAmounts?: () => void;
  /** Take the whole height of the parent. */
  fill?: boolean;
  /** The HUD customisation preview: never scaled above 1. */
  hudPreview?: boolean;
  notes?: (player: string) => boolean;
  labels?: (player: string) => { name: string; color: string } | null;
  className?: string;
}

const reducedMotion = () => typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;

// Where the seat numbered `number` sits, the user's seat (seat 1 without a user) at the bottom.
function rotation(frame: ReplayFrame | undefined, heroPlayer: string | null, maxSeats: number) {
  const heroSeat = frame?.seats.find((seat) => seat.player === heroPlayer)?.seat ?? 1;
  return (number: number) => positionOf(number, heroSeat, maxSeats);
}

/** The table. */
export function ReplayTable(props: ReplayTableProps) {
  const { frames, index, previousIndex, maxSeats, buttonSeat, bigBlind, heroPlayer, hud = null, felt, shape, holeCards, look } = props;
  const fill = props.fill ?? false;
  const hudRoom = props.hudRoom ?? hud !== null;
  const theme = useTheme();
  const amounts = useAmounts();
  const container = useElementSize<HTMLDivElement>();
  const size = container.measured ? { width: container.width, height: container.height } : null;
  const tableSize = Math.max(maxSeats, ...(frames[0]?.seats.map((seat) => seat.seat) ?? [0]));
  const { extra, scale } = tableSizing(size, tableSize, shape, hudRoom, fill, props.hudPreview ? PREVIEW_MAX_SCALE : MAX_SCALE);
  const geometry = useMemo(() => tableGeometry(tableSize, shape, hudRoom, extra), [tableSize, shape, hudRoom, extra]);
  const places = useMemo(() => tablePlaces(geometry, scale), [geometry, scale]);
  const frame = frames[Math.min(index, frames.length - 1)];
  const positionOfSeat = useMemo(() => rotation(frames[0], heroPlayer, tableSize), [frames, heroPlayer, tableSize]);
  const drawing = { width: Math.round(geometry.drawing.width * scale), height: Math.round(geometry.drawing.height * scale) };
  const offset = size === null ? { x: 0, y: 0 } : { x: Math.round((size.width - drawing.width) / 2), y: fill ? Math.round((size.height - drawing.height) / 2) : 0 };
  const ink = chipInk(look, theme);

  const stepPlaces = useMemo((): StepPlaces => {
    const seatAt = (player: string) => {
      const seat = frames[0]?.seats.find((entry) => entry.player === player);
      return places.seats[seat === undefined ? 0 : positionOfSeat(seat.seat)] ?? places.seats[0];
    };
    return {
      spot: (player) => seatAt(player).spot,
      plate: (player) => seatAt(player).plate,
      potChips: places.potChips,
      boardSlot: (card) => boardSlot(places, card),
    };
  }, [frames, places, positionOfSeat]);

  const animating = previousIndex !== null && previousIndex !== index && !reducedMotion();
  const step = useMemo(() => ({ frames, index, previous: previousIndex ?? index }), [frames, index, previousIndex]);
  const ghosts = useMemo(() => (animating ? stepGhosts(step, stepPlaces) : []), [animating, step, stepPlaces]);

  const parts = useRef(new Map<string, HTMLElement>());
  const ghostElements = useRef(new Map<string, HTMLElement>());
  const registerPart = useCallback((key: string, element: HTMLElement | null) => {
    if (element === null) parts.current.delete(key);
    else parts.current.set(key, element);
  }, []);
  useLayoutEffect(() => {
    if (!animating) return;
    const drawnGhosts = ghosts.flatMap((ghost) => {
      const element = ghostElements.current.get(ghost.key);
      return element === undefined ? [] : [[ghost, element] as const];
    });
    animateStep(step, stepPlaces, parts.current, drawnGhosts);
    // Only a change of the step animates; a resize redraws in place.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [step]);

  const views = seatViews(props, frame);
  if (frame === undefined) return <div ref={container.box} className="size-full" />;
  const inPlay = chipsInPlay(frame);
  const buttonPosition = positionOfSeat(buttonSeat);
  const button = places.button(buttonPosition);

  return (
    <div
      ref={container.box}
      className={cx("w-full select-none", fill ? "absolute inset-0" : "relative", props.className)}
      style={fill ? undefined : { height: drawing.height }}
      data-replay-table
      data-step={index}
    >
      <div className="absolute" style={{ left: offset.x, top: offset.y, width: drawing.width, height: drawing.height }} data-table-drawing>
        <Felt geometry={geometry} scale={scale} look={look} felt={felt} shape={shape} />
        {inPlay > 0 && (
          <span
            className="absolute -translate-x-1/2 rounded-full bg-black/45 px-3 text-sm leading-6 font-semibold whitespace-nowrap text-white tabular-nums shadow"
            style={{ left: places.centre.x, top: places.potLabelTop, height: 24 }}
            data-pot-label
          >
            {t("Pot")} {formatAmount(inPlay, amounts)}
          </span>
        )}
        <Board frame={frame} places={places} registerPart={registerPart} />
        {frame.pot > 0 && (
          <ChipPile
            ref={(element) => registerPart("pot", element)}
            amount={frame.pot}
            bigBlind={bigBlind}
            height={places.chipHeight}
            ink={ink}
            style={{ left: places.potChips.x, top: places.potChips.y }}
            part="pot"
          />
        )}
        <span
          role="img"
          aria-label={t("Dealer button")}
          className="absolute flex size-7 -translate-x-1/2 -translate-y-1/2 items-center justify-center rounded-full bg-white text-xs font-black text-neutral-900 shadow-[0_2px_4px_rgb(0_0_0/0.5),inset_0_-2px_0_rgb(0_0_0/0.15)] ring-1 ring-black/20"
          style={{ left: button.x, top: button.y }}
          data-dealer-button
        >
          D
        </span>
        {views.map((view) => {
          const position = positionOfSeat(view.number);
          const place = places.seats[position];
          if (place === undefined) return null;
          return (
            <Fragment key={view.number}>
              <ReplaySeat
                {...view}
                plate={place.plate}
                rightOfCentre={place.plate.x > places.centre.x + 1}
                bigBlind={bigBlind}
                holeCards={holeCards}
                onSwitchAmounts={props.onSwitchAmounts}
                inBigBlinds={amounts.unit === "bigBlinds"}
                registerPart={registerPart}
                hud={view.seat !== null && hud !== null ? <HudPlace above={place.hudAbove}>{hud.panel(view.seat, position, place.hudAbove, scale)}</HudPlace> : undefined}
              />
              {view.seat !== null && view.seat.bet > 0 && (
                <ChipPile
                  ref={(element) => registerPart(`bet:${view.seat!.player}`, element)}
                  amount={view.seat.bet}
                  bigBlind={bigBlind}
                  height={places.chipHeight}
                  ink={ink}
                  style={{ left: place.spot.x, top: place.spot.y }}
                  part="bet"
                />
              )}
              {view.seat !== null && view.seat.collected > 0 && (
                <ChipPile
                  ref={(element) => registerPart(`collect:${view.seat!.player}`, element)}
                  amount={view.seat.collected}
                  bigBlind={bigBlind}
                  height={places.chipHeight}
                  won
                  ink={{ ...ink, color: "var(--color-positive)" }}
                  style={{ left: place.spot.x, top: place.spot.y }}
                  part="collect"
                />
              )}
            </Fragment>
          );
        })}
        {ghosts.map((ghost) => (
          <GhostPart key={`${index}:${ghost.key}`} ghost={ghost} bigBlind={bigBlind} chipHeight={places.chipHeight} ink={ink} keep={(element) => element && ghostElements.current.set(ghost.key, element)} />
        ))}
      </div>
    </div>
  );
}

function HudPlace({ above, children }: { above: boolean; children: ReactNode }) {
  return (
    <div className={cx("absolute left-1/2 -translate-x-1/2", above ? "bottom-full mb-12" : "top-full mt-2")} data-hud-place>
      {children}
    </div>
  );
}

function boardSlot(places: TablePlaces, card: number): Point {
  const left = places.centre.x - (5 * BOARD_CARD.width + 4 * 6) / 2;
  return { x: left + card * (BOARD_CARD.width + 6), y: places.boardTop };
}

function Board({ frame, places, registerPart }: { frame: ReplayFrame; places: TablePlaces; registerPart: (key: string, element: HTMLElement | null) => void }) {
  const first = boardSlot(places, 0);
  return (
    <div className="absolute flex gap-1.5" style={{ left: first.x, top: first.y }} data-board>
      {[0, 1, 2, 3, 4].map((slot) => (
        <span key={slot} className="relative rounded-[5px] border border-dashed border-white/15" style={{ width: BOARD_CARD.width, height: BOARD_CARD.height }}>
          {frame.board[slot] !== undefined && (
            <span ref={(element) => registerPart(`board:${slot}`, element)} className="absolute inset-0 drop-shadow-[0_2px_3px_rgb(0_0_0/0.4)]">
              <PlayingCard card={frame.board[slot]} width={BOARD_CARD.width} />
            </span>
          )}
        </span>
      ))}
    </div>
  );
}

function Felt({ geometry, scale, look, felt, shape }: { geometry: ReturnType<typeof tableGeometry>; scale: number; look: TableStyle; felt: FeltId; shape: TableShape }) {
  const theme = useTheme();
  const width = Math.round(geometry.felt.width * scale);
  const height = Math.round(geometry.felt.height * scale);
  const left = Math.round(geometry.centre.x * scale - width / 2);
  const top = Math.round(geometry.centre.y * scale - height / 2);
  const box: CSSProperties = { left, top, width, height, ...feltStyle(look, felt, theme), ...shapeRounding(shape), boxSizing: "border-box" };
  const logoWidth = Math.round(width * 0.3);
  return (
    <>
      {look === "neon" && <NeonOverlay theme={theme} shape={shape} felt={{ left, top, width, height }} feltWidth={geometry.felt.width} scale={scale} />}
      <div className="absolute" style={box} data-felt={look}>
        <svg
          aria-hidden
          viewBox="0 0 135 28"
          className="absolute left-1/2 -translate-x-1/2 -translate-y-1/2"
          style={{ width: logoWidth, top: `calc(50% - ${Math.round(20 * scale)}px)`, color: feltShade(look, theme), opacity: 0.8 }}
          fill="none"
        >
          <rect x="1" y="1" width="26" height="26" rx="7" stroke="currentColor" strokeWidth="2" />
          <path d="M14 6.5c-3.2 3.4-6.5 5.6-6.5 9a3.4 3.4 0 0 0 5.6 2.6L12 21.5h4l-1.1-3.4a3.4 3.4 0 0 0 5.6-2.6c0-3.4-3.3-5.6-6.5-9Z" fill="currentColor" />
          <text x="36" y="20" fill="currentColor" fontSize="17" fontWeight="650" letterSpacing="-0.2" fontFamily="inherit">
            Tarsk HUD
          </text>
        </svg>
      </div>
    </>
  );
}

function GhostPart({ ghost, bigBlind, chipHeight, ink, keep }: { ghost: Ghost; bigBlind: number; chipHeight: number; ink: CSSProperties; keep: (element: HTMLElement | null) => void }) {
  if (ghost.kind === "board")
    return (
      <span ref={keep} className="pointer-events-none absolute" style={{ left: ghost.from.x, top: ghost.from.y }}>
        <PlayingCard card={ghost.cards[0] ?? null} width={BOARD_CARD.width} />
      </span>
    );
  if (ghost.kind === "cards")
    return (
      <span ref={keep} className="pointer-events-none absolute flex -translate-x-1/2" style={{ left: ghost.from.x, top: ghost.from.y - 60 }}>
        {ghost.cards.slice(0, 2).map((card, index) => (
          <PlayingCard key={index} card={card} width={46} />
        ))}
      </span>
    );
  return (
    <ChipPile
      ref={keep}
      amount={ghost.amount}
      bigBlind={bigBlind}
      height={chipHeight}
      won={ghost.kind === "collect"}
      ink={ghost.kind === "collect" ? { ...ink, color: "var(--color-positive)" } : ink}
      style={{ left: ghost.from.x, top: ghost.from.y }}
    />
  );
}

// Every seat of the table from 1 to its size, with what its plate shows at this step.
function seatViews(props: ReplayTableProps, frame: ReplayFrame | undefined): (SeatView & { number: number })[] {
  if (frame === undefined) return [];
  const { frames, index, previousIndex, looks, heroPlayer, maxSeats } = props;
  const tableSize = Math.max(maxSeats, ...frame.seats.map((seat) => seat.seat));
  const latest = lastActions(frames, index);
  const before = previousIndex === null ? null : lastActions(frames, previousIndex);
  const forward = previousIndex !== null && index > previousIndex;
  const equities = props.equities ?? null;
  const best = equities === null ? 0 : Math.max(0, ...equities.values());
  const views: (SeatView & { number: number })[] = [];
  for (let number = 1; number <= tableSize; number++) {
    const seat = frame.seats.find((entry) => entry.seat === number) ?? null;
    if (seat === null) {
      views.push({ number, seat: null, look: lookOf(looks, null), hero: false, ring: "neutral", latestAction: null, freshAction: false, equity: null, note: false, label: null });
      continue;
    }
    const acting = frame.actor === seat.player && ACTION_KINDS.has(frame.event.kind);
    const ring: PlateRing = seat.collected > 0 ? "winner" : acting ? "actor" : "neutral";
    const latestStep = latest.get(seat.player);
    const word = latestStep === undefined ? null : actionWord(frames[latestStep].event, frames[latestStep].allIn);
    const share = equities?.get(seat.player);
    views.push({
      number,
      seat,
      look: lookOf(looks, seat.player),
      hero: seat.player === heroPlayer,
      ring,
      latestAction: word === null || latestStep === undefined ? null : { word, step: latestStep },
      freshAction: forward && latestStep !== undefined && latestStep !== before?.get(seat.player),
      equity: share === undefined ? null : { share, ev: props.expectations?.get(seat.player) ?? null, best: share > 0 && share === best },
      note: props.notes?.(seat.player) ?? false,
      label: seat.player === heroPlayer ? null : (props.labels?.(seat.player) ?? null),
    });
  }
  return views;
}
