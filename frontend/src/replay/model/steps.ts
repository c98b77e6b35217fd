// What the views read off the frames besides one step's snapshot: where each
// stage of the hand starts, each player's latest action on the street, where a
// bet goes next, the user's result, and the playing speeds.
import { translatable } from "../../frame/i18n/strings";
import type { ReplayHand } from "./hand";
import { ACTION_KINDS, type ReplayFrame } from "./frames";

export type Stage = "preflop" | "flop" | "turn" | "river" | "showdown";

export const STAGES: readonly Stage[] = ["preflop", "flop", "turn", "river", "showdown"];

export const STAGE_LABELS: Record<Stage, string> = {
  preflop: translatable("Preflop"),
  flop: translatable("Flop"),
  turn: translatable("Turn"),
  river: translatable("River"),
  showdown: translatable("Showdown"),
};

export type Speed = "slow" | "normal" | "fast" | "fastest";

export const SPEEDS: readonly Speed[] = ["slow", "normal", "fast", "fastest"];

export const SPEED_LABELS: Record<Speed, string> = { slow: "½×", normal: "1×", fast: "2×", fastest: "4×" };

/** The pause between two steps while playing. */
export const SPEED_DELAYS: Record<Speed, number> = { slow: 2400, normal: 1200, fast: 600, fastest: 300 };

/**
 * The first frame of each stage. A street clears the showdown, so shows made
 * before a run-out do not start it; the first show or collection after the
 * last street does.
 */
export function stageStarts(frames: readonly ReplayFrame[]): Map<Stage, number> {
  const starts = new Map<Stage, number>();
  frames.forEach((frame, index) => {
    const event = frame.event;
    if (event.kind === "deal") {
      if (!starts.has("preflop")) starts.set("preflop", index);
    } else if (event.kind === "street") {
      if (!starts.has(event.street)) starts.set(event.street, index);
      starts.delete("showdown");
    } else if (event.kind === "show" || event.kind === "collect") {
      if (!starts.has("showdown")) starts.set("showdown", index);
    }
  });
  return starts;
}

/** The stage a step belongs to: the last one starting at or before it, else the first. */
export function stageAt(starts: ReadonlyMap<Stage, number>, index: number): Stage {
  let current: Stage | null = null;
  let from = -1;
  for (const stage of STAGES) {
    const start = starts.get(stage);
    if (start !== undefined && start <= index && start >= from) {
      current = stage;
      from = start;
    }
  }
  return current ?? STAGES.find((stage) => starts.has(stage)) ?? "preflop";
}

/** The user's stack at the last frame less the starting stack, or null without a seated user. */
export function heroResult(hand: ReplayHand, frames: readonly ReplayFrame[]): number | null {
  if (hand.hero === null || frames.length === 0) return null;
  const hero = hand.hero.player;
  const start = hand.seats.find((seat) => seat.player === hero);
  const end = frames[frames.length - 1].seats.find((seat) => seat.player === hero);
  if (start === undefined || end === undefined) return null;
  return end.stack - start.stack;
}

/**
 * Each player's latest frame on the current street up to `index`, scanning
 * back to the nearest street or deal frame: the action badges' source.
 */
export function lastActions(frames: readonly ReplayFrame[], index: number): Map<string, number> {
  const latest = new Map<string, number>();
  for (let at = Math.min(index, frames.length - 1); at >= 0; at--) {
    const frame = frames[at];
    if (frame.event.kind === "street" || frame.event.kind === "deal") break;
    if (frame.actor !== null && ACTION_KINDS.has(frame.event.kind) && !latest.has(frame.actor)) latest.set(frame.actor, at);
  }
  return latest;
}

/**
 * Where a player's bet goes after step `index`: back to the stack when the
 * player's next step that moves it is a returned bet, else into the pot.
 */
export function betGoesTo(frames: readonly ReplayFrame[], index: number, player: string): "stack" | "pot" {
  for (let at = index + 1; at < frames.length; at++) {
    const frame = frames[at];
    const kind = frame.event.kind;
    if (kind === "street" || kind === "show" || kind === "collect") return "pot";
    if (kind === "uncalled" && frame.actor === player) return "stack";
  }
  return "pot";
}

/** The chips in play at a step: the pot and every bet. */
export function chipsInPlay(frame: ReplayFrame): number {
  return frame.seats.reduce((sum, seat) => sum + seat.bet, frame.pot);
}
