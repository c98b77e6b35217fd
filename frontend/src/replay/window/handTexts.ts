// The short texts the replayer writes about a hand: when it was played, its
// stakes, its table and the table's size.
import { t } from "../../frame/i18n/strings";
import { SITE_NAMES } from "../../frame/siteNames";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { stakesText, tableSizeText } from "../../hands/handFormats";
import type { ReplayHand } from "../model/hand";

/** The played-at text: short month, day, hour and minutes on the user's clock. */
export function playedAtText(hand: Pick<ReplayHand, "playedAt">): string {
  return dateFormatter({ month: "short", day: "numeric", hour: "numeric", minute: "2-digit" }).format(siteTimeMoment(hand.playedAt));
}

/** The stakes: the blinds, or the level and blinds of a tournament. */
export function handStakes(hand: Pick<ReplayHand, "smallBlind" | "bigBlind" | "currency" | "tournament">): string {
  return stakesText({ ...hand, tournament: hand.tournament === null ? null : { level: hand.tournament.level } });
}

/** The table's name, or "Tournament #{{id}}". */
export function tableText(hand: Pick<ReplayHand, "table" | "tournament">): string {
  return hand.tournament === null ? hand.table : t("Tournament #{{id}}", { id: hand.tournament.id });
}

/** "Heads-up" or the seat count and "-max". */
export function handTableSize(hand: Pick<ReplayHand, "maxSeats">): string {
  return tableSizeText(hand.maxSeats);
}

/** The site's display name. */
export function siteName(hand: Pick<ReplayHand, "site">): string {
  return SITE_NAMES[hand.site] ?? hand.site;
}
