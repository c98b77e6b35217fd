// Whose cards the frames show: the hand as played, every card it turned over
// from the deal on, the user's own cards hidden (a quiz), or the opponents'
// hidden for the whole hand. A hidden show step keeps its place but loses its
// cards.
import { t, translatable } from "../../frame/i18n/strings";
import type { ReplayHand } from "./hand";
import { sortCards, type ReplayFrame } from "./frames";

export type CardsMode = "asPlayed" | "all" | "hideMine" | "hideTheirs";

export const CARDS_MODES: readonly CardsMode[] = ["asPlayed", "all", "hideMine", "hideTheirs"];

export const CARDS_MODE_LABELS: Record<CardsMode, string> = {
  asPlayed: translatable("As played"),
  all: translatable("Show all"),
  hideMine: translatable("Hide my cards"),
  hideTheirs: translatable("Hide opponents’ cards"),
};

export const CARDS_MODE_DESCRIPTIONS: Record<CardsMode, string> = {
  asPlayed: translatable("Your cards, and an opponent’s once they show them."),
  all: translatable("Every card the hand turned over, face up from the deal, with each one’s equity and EV."),
  hideMine: translatable("Yours face down until you show them: to replay a hand as a quiz."),
  hideTheirs: translatable("Theirs face down for the whole hand, even when they showed them."),
};

// A frame with no cards for one seat, or for every seat but one.
function withoutCards(frame: ReplayFrame, hidden: (player: string) => boolean): ReplayFrame {
  return { ...frame, seats: frame.seats.map((seat) => (hidden(seat.player) && seat.cards !== null ? { ...seat, cards: null } : seat)) };
}

// The frame's own step hidden: a deal without cards, a show without them.
function hideStep(frame: ReplayFrame): ReplayFrame {
  const event = frame.event;
  if (event.kind === "deal" && event.cards !== null) return { ...frame, event: { ...event, cards: null }, caption: t("Cards dealt") };
  if (event.kind === "show" && frame.actor !== null)
    return { ...frame, event: { ...event, cards: [] }, caption: t("{{actor}} shows their cards", { actor: frame.actor }) };
  return frame;
}

/** The frames as a cards mode shows them. */
export function applyCardView(frames: readonly ReplayFrame[], hand: ReplayHand, mode: CardsMode): ReplayFrame[] {
  const hero = hand.hero?.player ?? null;
  switch (mode) {
    case "asPlayed":
      return [...frames];
    case "all": {
      if (hand.shown.length === 0) return [...frames];
      const shown = new Map(hand.shown.map((entry) => [entry.player, sortCards(entry.cards)]));
      return frames.map((frame) => ({
        ...frame,
        seats: frame.seats.map((seat) => {
          const cards = shown.get(seat.player);
          return cards !== undefined && seat.dealtIn && seat.cards === null ? { ...seat, cards: [...cards] } : seat;
        }),
      }));
    }
    case "hideMine": {
      if (hero === null) return [...frames];
      const shownAt = frames.findIndex((frame) => frame.event.kind === "show" && frame.actor === hero);
      return frames.map((frame, index) => {
        if (shownAt >= 0 && index >= shownAt) return frame;
        const hidden = withoutCards(frame, (player) => player === hero);
        return frame.actor === hero ? hideStep(hidden) : hidden;
      });
    }
    case "hideTheirs":
      return frames.map((frame) => {
        const hidden = withoutCards(frame, (player) => player !== hero);
        return frame.event.kind === "show" && frame.actor !== hero ? hideStep(hidden) : hidden;
      });
  }
}
