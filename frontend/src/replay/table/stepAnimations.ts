// How the table moves from the step shown before to the new one. Chips go from
// a seat to its bet spot, from the spots into the pot when a street is dealt,
// back to a seat when a bet is returned, and from the pot to a winner; cards
// flip, fade and drop in. What leaves the table is drawn once more as a
// "ghost" at its old place and animated away; what stays or arrives is
// animated on its own element. Nothing moves when the system asks for reduced
// motion, and a jump of several steps animates only its last one.
import { betGoesTo } from "../model/steps";
import type { ReplayFrame, SeatState } from "../model/frames";
import type { Point } from "./tableGeometry";

export const STEP_MS = 350;
const LONG_MS = STEP_MS * 1.5;

export interface Ghost {
  key: string;
  kind: "bet" | "collect" | "pot" | "board" | "cards";
  player: string | null;
  amount: number;
  cards: (string | null)[];
  /** Its place before the step, and where it goes (null: it fades where it is). */
  from: Point;
  to: Point | null;
  /** Fades only after two thirds of the long duration (an old pile under a grown bet). */
  late: boolean;
  board: number;
}

export interface StepPlaces {
  spot: (player: string) => Point;
  plate: (player: string) => Point;
  potChips: Point;
  boardSlot: (index: number) => Point;
}

export interface Step {
  frames: readonly ReplayFrame[];
  index: number;
  previous: number;
}

function seatOf(frame: ReplayFrame, player: string): SeatState | undefined {
  return frame.seats.find((seat) => seat.player === player);
}

const isLive = (seat: SeatState | undefined) => seat !== undefined && seat.dealtIn && !seat.folded && !seat.sittingOut;
const isOut = (seat: SeatState | undefined) => !isLive(seat);

/** What the step takes off the table, to be drawn once more and animated away. */
export function stepGhosts({ frames, index, previous }: Step, places: StepPlaces): Ghost[] {
  const before = frames[previous];
  const now = frames[index];
  if (before === undefined || now === undefined || previous === index) return [];
  const forward = index > previous;
  const ghosts: Ghost[] = [];
  const ghost = (partial: Partial<Ghost> & Pick<Ghost, "key" | "kind" | "from">): Ghost => ({
    player: null,
    amount: 0,
    cards: [],
    to: null,
    late: false,
    board: 0,
    ...partial,
  });
  for (const old of before.seats) {
    const seat = seatOf(now, old.player);
    const bet = seat?.bet ?? 0;
    const spot = places.spot(old.player);
    if (old.bet > 0 && bet === 0) {
      const intoPot = forward && betGoesTo(frames, previous, old.player) === "pot";
      ghosts.push(ghost({ key: `bet:${old.player}`, kind: "bet", player: old.player, amount: old.bet, from: spot, to: intoPot ? places.potChips : places.plate(old.player) }));
    } else if (old.bet > 0 && bet > old.bet && forward) {
      ghosts.push(ghost({ key: `bet:${old.player}`, kind: "bet", player: old.player, amount: old.bet, from: spot, late: true }));
    } else if (old.bet > 0 && bet > 0 && bet < old.bet && !forward) {
      ghosts.push(ghost({ key: `bet:${old.player}`, kind: "bet", player: old.player, amount: old.bet, from: spot, to: places.plate(old.player) }));
    }
    const collected = seat?.collected ?? 0;
    if (old.collected > 0 && collected === 0)
      ghosts.push(ghost({ key: `collect:${old.player}`, kind: "collect", player: old.player, amount: old.collected, from: spot, to: forward ? null : places.potChips }));
    if (isLive(old) && isOut(seat))
      ghosts.push(ghost({ key: `cards:${old.player}`, kind: "cards", player: old.player, cards: old.cards ?? [null, null], from: places.plate(old.player) }));
  }
  if (before.pot > 0 && now.pot === 0) ghosts.push(ghost({ key: "pot", kind: "pot", amount: before.pot, from: places.potChips }));
  for (let card = now.board.length; card < before.board.length; card++)
    ghosts.push(ghost({ key: `board:${card}`, kind: "board", cards: [before.board[card]], board: card, from: places.boardSlot(card) }));
  return ghosts;
}

function animate(element: Element | null | undefined, keyframes: Keyframe[], options: KeyframeAnimationOptions) {
  if (element === null || element === undefined || typeof (element as HTMLElement).animate !== "function") return;
  (element as HTMLElement).animate(keyframes, { duration: STEP_MS, easing: "cubic-bezier(0.2, 0.7, 0.3, 1)", fill: "backwards", ...options });
}

const offset = (from: Point, to: Point) => `translate(${from.x - to.x}px, ${from.y - to.y}px)`;

// A pile's amount, hidden for the first two thirds of the long duration, then faded in.
function amountIn(pile: HTMLElement) {
  animate(pile.querySelector("[data-amount]"), [{ opacity: 0 }, { opacity: 0, offset: 2 / 3 }, { opacity: 1 }], { duration: LONG_MS });
}

/** Animates the step: the parts that stay or arrive, and the ghosts of what left. */
export function animateStep(
  step: Step,
  places: StepPlaces,
  parts: ReadonlyMap<string, HTMLElement>,
  ghosts: readonly (readonly [Ghost, HTMLElement])[],
): void {
  const before = step.frames[step.previous];
  const now = step.frames[step.index];
  if (before === undefined || now === undefined || step.previous === step.index) return;
  const forward = step.index > step.previous;
  const single = Math.abs(step.index - step.previous) === 1;

  for (const seat of now.seats) {
    const old = seatOf(before, seat.player);
    const spot = places.spot(seat.player);
    const plate = places.plate(seat.player);
    const pile = parts.get(`bet:${seat.player}`);
    const oldBet = old?.bet ?? 0;
    if (pile !== undefined && seat.bet > 0 && seat.bet !== oldBet) {
      if (oldBet === 0 || (forward && seat.bet > oldBet)) {
        const from = !forward && oldBet === 0 ? places.potChips : plate;
        animate(pile.querySelector("[data-chips]"), [{ transform: offset(from, spot), opacity: 0 }, { transform: "none", opacity: 1 }], {});
        amountIn(pile);
      } else if (!forward && seat.bet < oldBet) {
        animate(pile, [{ opacity: 0 }, { opacity: 1 }], { duration: LONG_MS / 3 });
      } else {
        animate(pile, [{ transform: "scale(1.15)" }, { transform: "none" }], {});
      }
    }
    const won = parts.get(`collect:${seat.player}`);
    const oldWon = old?.collected ?? 0;
    if (won !== undefined && seat.collected > 0) {
      if (oldWon === 0 && forward) animate(won, [{ transform: offset(places.potChips, spot), opacity: 0.4 }, { transform: "none", opacity: 1 }], {});
      else if (oldWon === 0) animate(won, [{ opacity: 0 }, { opacity: 1 }], {});
      else if (oldWon !== seat.collected) animate(won, [{ transform: "scale(1.15)" }, { transform: "none" }], {});
    }
    const cards = parts.get(`cards:${seat.player}`);
    if (cards !== undefined) {
      if (isOut(old) && isLive(seat)) animate(cards, [{ opacity: 0 }, { opacity: 1 }], {});
      else if ((old?.cards === null) !== (seat.cards === null)) animate(cards, [{ transform: "rotateY(90deg)" }, { transform: "none" }], {});
    }
    const plateElement = parts.get(`plate:${seat.player}`);
    if (plateElement !== undefined) {
      if (isOut(old) !== isOut(seat)) animate(plateElement.firstElementChild, [{ opacity: 0.4 }, { opacity: 1 }], {});
      if (single && now.event.kind === "check" && now.actor === seat.player)
        animate(plateElement, [{ transform: "scale(1)" }, { transform: "scale(1.08)" }, { transform: "scale(1)" }], {});
    }
  }
  for (let card = before.board.length; card < now.board.length; card++)
    animate(parts.get(`board:${card}`), [{ transform: "translateY(-0.5rem) scale(0.9)", opacity: 0 }, { transform: "none", opacity: 1 }], {});
  if (before.pot === 0 && now.pot > 0) animate(parts.get("pot"), [{ opacity: 0 }, { opacity: 1 }], {});

  for (const [ghost, element] of ghosts) {
    const out: KeyframeAnimationOptions = { fill: "forwards" };
    if (ghost.kind === "board") {
      animate(element, [{ transform: "none", opacity: 1 }, { transform: "translateY(-0.5rem) scale(0.9)", opacity: 0 }], out);
    } else if (ghost.late) {
      animate(element, [{ opacity: 1 }, { opacity: 1, offset: 2 / 3 }, { opacity: 0 }], { ...out, duration: LONG_MS });
    } else if (ghost.to !== null) {
      animate(element, [{ transform: "none", opacity: 1 }, { transform: offset(ghost.to, ghost.from), opacity: 0 }], out);
    } else {
      animate(element, [{ opacity: 1 }, { opacity: 0 }], out);
    }
  }
}
