// A hand written as plain text for a forum post or a chat: a header line, the
// table, the seats, then each street with its cards, pot and actions, built
// from the replay's own steps with the cards as their two characters and the
// hand's own money (no exchange rate).
import { formatMoney, formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { buildFrames, plainCardText, STREET_LABELS } from "../model/frames";
import type { ReplayHand } from "../model/hand";
import { handStakes, handTableSize, siteName } from "../window/handTexts";

export const HANDS_SEPARATOR = `\n\n${"-".repeat(40)}\n\n`;

/** Whether a site's hands may be shared as text: not Winamax or GGPoker. */
export function maySiteShareText(site: string): boolean {
  return site !== "winamax" && site !== "ggpoker";
}

function money(hand: ReplayHand, amount: number): string {
  return hand.currency === null ? formatNumber(amount) : formatMoney(amount, hand.currency);
}

function seatLine(hand: ReplayHand, seat: ReplayHand["seats"][number]): string {
  const marks: string[] = [];
  if (seat.number === hand.buttonSeat) marks.push(t("button"));
  if (hand.actions.find((action) => action.kind.kind === "postSmallBlind")?.player === seat.player) marks.push(t("small blind"));
  if (hand.actions.find((action) => action.kind.kind === "postBigBlind")?.player === seat.player) marks.push(t("big blind"));
  if (seat.sittingOut) marks.push(t("sitting out"));
  const line = t("Seat {{number}}: {{player}} {{stack}}", { number: seat.number, player: seat.player, stack: money(hand, seat.stack) });
  return marks.length === 0 ? line : `${line} (${marks.join(", ")})`;
}

/** The hand as text, lines joined by line breaks. */
export function handAsText(hand: ReplayHand): string {
  const game = t("No Limit Hold'em {{stakes}} {{size}}", { stakes: handStakes(hand), size: handTableSize(hand) });
  const when = `${hand.playedAt.local.replace("T", " ")} ${hand.playedAt.zone}`;
  const lines = [
    hand.tournament === null
      ? t("{{site}} hand #{{id}}, {{game}}, {{when}}", { site: siteName(hand), id: hand.id, game, when })
      : t("{{site}} hand #{{id}}, Tournament #{{tournament}} ({{buyIn}}), {{game}}, {{when}}", {
          site: siteName(hand),
          id: hand.id,
          tournament: hand.tournament.id,
          buyIn: hand.tournament.buyIn,
          game,
          when,
        }),
    t("Table '{{table}}'", { table: hand.table }),
    "",
    ...hand.seats.map((seat) => seatLine(hand, seat)),
  ];
  let pending: string[] = [];
  const flush = () => {
    if (pending.length > 0) lines.push(pending.join(", "));
    pending = [];
  };
  for (const frame of buildFrames(hand, plainCardText)) {
    const event = frame.event;
    switch (event.kind) {
      case "deal":
        lines.push("", `Preflop: ${frame.caption}`);
        if (event.antes > 0) lines.push(t("Antes {{amount}} in the pot", { amount: money(hand, event.antes) }));
        break;
      case "street":
        flush();
        lines.push("", t("{{street}}: {{cards}} (pot {{pot}})", { street: t(STREET_LABELS[event.street]), cards: plainCardText(event.cards), pot: money(hand, frame.pot) }));
        break;
      case "uncalled":
      case "show":
      case "collect":
        flush();
        lines.push(frame.caption);
        break;
      default:
        pending.push(frame.caption);
    }
  }
  flush();
  if (hand.rake > 0) lines.push(t("Rake {{amount}}", { amount: money(hand, hand.rake) }));
  return lines.join("\n");
}

/** The texts of the hands that may be shared as text, with a line of dashes between them and a final line break. */
export function handsAsText(hands: readonly ReplayHand[]): string {
  const shared = hands.filter((hand) => maySiteShareText(hand.site));
  return shared.length === 0 ? "" : `${shared.map(handAsText).join(HANDS_SEPARATOR)}\n`;
}
