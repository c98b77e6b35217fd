// The words and tones of the steps in the timeline and the action log, and the
// amount each step moves.
import { t, translatable } from "../../frame/i18n/strings";
import { STREET_LABELS, type ReplayFrame } from "../model/frames";
import { chipsInPlay } from "../model/steps";

export type Tone = "muted" | "text" | "cool" | "warm" | "hot" | "accent" | "positive";

export const TONE_COLORS: Record<Tone, string> = {
  muted: "var(--color-text-muted)",
  text: "var(--color-text)",
  cool: "var(--color-tone-cool)",
  warm: "var(--color-tone-warm)",
  hot: "var(--color-tone-hot)",
  accent: "var(--color-accent)",
  positive: "var(--color-positive)",
};

const WORDS = {
  dealt: translatable("Dealt"),
  dealtLog: translatable("dealt"),
  ante: translatable("ante"),
  small: translatable("SB"),
  big: translatable("BB"),
  fold: translatable("fold"),
  check: translatable("check"),
  call: translatable("call"),
  callAllIn: translatable("call all-in"),
  bet: translatable("bet"),
  betAllIn: translatable("bet all-in"),
  raise: translatable("raise"),
  raiseAllIn: translatable("raise all-in"),
  returned: translatable("returned"),
  shows: translatable("shows"),
  wins: translatable("wins"),
};

/** A step's word, as the timeline's line (or the action log, `log`) writes it, and its tone in the log. */
export function stepWord(frame: ReplayFrame, log = false): { word: string; tone: Tone } {
  const event = frame.event;
  switch (event.kind) {
    case "deal":
      return { word: t(log ? WORDS.dealtLog : WORDS.dealt), tone: "muted" };
    case "street":
      return { word: t(STREET_LABELS[event.street]), tone: "text" };
    case "post":
      return { word: t(WORDS[event.blind]), tone: "muted" };
    case "fold":
    case "check":
      return { word: t(WORDS[event.kind]), tone: "muted" };
    case "call":
      return { word: t(frame.allIn ? WORDS.callAllIn : WORDS.call), tone: "cool" };
    case "bet":
      return { word: t(frame.allIn ? WORDS.betAllIn : WORDS.bet), tone: "warm" };
    case "raise":
      return { word: t(frame.allIn ? WORDS.raiseAllIn : WORDS.raise), tone: "hot" };
    case "uncalled":
      return { word: t(WORDS.returned), tone: "muted" };
    case "show":
      return { word: t(WORDS.shows), tone: "accent" };
    case "collect":
      return { word: t(WORDS.wins), tone: "positive" };
  }
}

/** The amount a step names: the event's amount, or a raise's total; none for the others. */
export function namedAmount(frame: ReplayFrame): number | null {
  const event = frame.event;
  if (event.kind === "raise") return event.to;
  if (event.kind === "post" || event.kind === "call" || event.kind === "bet" || event.kind === "uncalled" || event.kind === "collect") return event.amount;
  return null;
}

/** The waveform's tone of a step's column. */
export function columnTone(frame: ReplayFrame): Tone {
  switch (frame.event.kind) {
    case "call":
      return "cool";
    case "bet":
      return "warm";
    case "raise":
      return "hot";
    case "show":
      return "accent";
    case "collect":
      return "positive";
    case "deal":
    case "street":
      return "text";
    default:
      return "muted";
  }
}

/**
 * The chips a step moves, for its bar: a returned bet's or a collection's own
 * amount, nothing for the first step, else how much the chips in play grew.
 */
export function stepAmounts(frames: readonly ReplayFrame[]): number[] {
  return frames.map((frame, index) => {
    const event = frame.event;
    if (event.kind === "uncalled" || event.kind === "collect") return event.amount;
    if (index === 0) return 0;
    return Math.max(0, chipsInPlay(frame) - chipsInPlay(frames[index - 1]));
  });
}

/** Whether a step draws a bar: posts, calls, bets, raises, returned bets and collections. */
export function hasBar(frame: ReplayFrame): boolean {
  return ["post", "call", "bet", "raise", "uncalled", "collect"].includes(frame.event.kind);
}
