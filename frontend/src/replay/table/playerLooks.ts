// How each player of a replayed hand is shown: the name on the plate ("You"
// for the user) and a colour. The user takes the accent colour; the others
// take the eight player colours in seat order, starting again after the eighth.
import { t } from "../../frame/i18n/strings";
import type { ReplayHand } from "../model/hand";

export interface PlayerLook {
  name: string;
  /** The player's colour: the name's text, the badge and the plate's ring. */
  color: string;
}

export type PlayerLooks = ReadonlyMap<string, PlayerLook>;

/** A name the looks do not hold. */
export const UNKNOWN_LOOK: PlayerLook = { name: "?", color: "var(--color-text-muted)" };

/** The looks of the hand's players. */
export function playerLooks(hand: Pick<ReplayHand, "seats" | "hero">): PlayerLooks {
  const hero = hand.hero?.player ?? null;
  const looks = new Map<string, PlayerLook>();
  let next = 0;
  for (const seat of [...hand.seats].sort((a, b) => a.number - b.number)) {
    if (seat.player === hero) {
      looks.set(seat.player, { name: t("You"), color: "var(--color-accent)" });
      continue;
    }
    looks.set(seat.player, { name: seat.player, color: `var(--color-player-${(next % 8) + 1})` });
    next++;
  }
  return looks;
}

export function lookOf(looks: PlayerLooks, player: string | null): PlayerLook {
  return (player === null ? undefined : looks.get(player)) ?? UNKNOWN_LOOK;
}
