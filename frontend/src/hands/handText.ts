// A hand written out as readable text from its parsed record: the table and
// stakes, the seats, the hero's cards, each street's board and actions, what
// was shown and who collected. Used by the hand pane and the text export.
import { formatMoney, formatNumber } from "../frame/format";
import { t, translatable } from "../frame/i18n/strings";
import type { SiteId } from "../frame/settings";
import { SITE_NAMES } from "../frame/siteNames";
import type { HandJson } from "../frame/export/handHistory";
import { blindsText } from "./handFormats";

/** A parsed hand, as the back end's hand module writes it. */
export type ParsedHand = HandJson;

const SITE_KEYS: Record<string, SiteId> = {
  PokerStars: "pokerstars",
  pokerstars: "pokerstars",
  Winamax: "winamax",
  winamax: "winamax",
  PartyPoker: "partypoker",
  partypoker: "partypoker",
  GGPoker: "ggpoker",
  ggpoker: "ggpoker",
};

const STREET_BOARD: Record<string, [number, number]> = { flop: [0, 3], turn: [3, 4], river: [4, 5] };
const STREET_TITLES: Record<string, string> = {
  preflop: translatable("Preflop"),
  flop: translatable("Flop"),
  turn: translatable("Turn"),
  river: translatable("River"),
};
const MOVES: Record<string, string> = {
  fold: translatable("Fold"),
  check: translatable("Check"),
  call: translatable("Call"),
  bet: translatable("Bet"),
  raise: translatable("Raise"),
  postAnte: translatable("Ante"),
  postSmallBlind: translatable("Small blind"),
  postBigBlind: translatable("Big blind"),
};

/** The hand as readable text. */
export function handText(hand: ParsedHand): string {
  const money = (amount: number) => (hand.currency === null ? formatNumber(amount) : formatMoney(amount, hand.currency));
  const site = SITE_KEYS[hand.site];
  const lines = [
    [site === undefined ? hand.site : SITE_NAMES[site], hand.tournament === null ? hand.table : t("Tournament #{{id}}", { id: hand.tournament.id }), blindsText(hand.smallBlind, hand.bigBlind, hand.currency), `${hand.playedAt.local} ${hand.playedAt.zone}`].join(" · "),
    "",
  ];
  for (const seat of hand.seats) lines.push(`${seat.number}: ${seat.player} (${money(seat.stack)})${seat.number === hand.buttonSeat ? " · BTN" : ""}`);
  if (hand.hero !== null) lines.push("", `${hand.hero.player}: ${hand.hero.cards.join(" ")}`);
  let street = "";
  for (const action of hand.actions) {
    if (action.street !== street) {
      street = action.street;
      const cut = STREET_BOARD[street];
      lines.push("", cut === undefined ? t(STREET_TITLES[street] ?? street) : `${t(STREET_TITLES[street])} [${hand.board.slice(0, cut[1]).join(" ")}]`);
    }
    const word = MOVES[action.kind.kind] === undefined ? action.kind.kind : t(MOVES[action.kind.kind]);
    const amount = "to" in action.kind ? money(action.kind.to) : "amount" in action.kind ? money(action.kind.amount) : "";
    const move = [word, amount].filter((part) => part !== "").join(" ");
    lines.push(`  ${action.player}: ${action.allIn ? t("{{move}} all-in", { move }) : move}`);
  }
  if (hand.board.length > 0) lines.push("", `[${hand.board.join(" ")}]`);
  for (const shown of hand.shown) lines.push(t("{{player}} shows {{cards}}", { player: shown.player, cards: shown.cards.join(" ") }));
  for (const payout of hand.collected) lines.push(t("{{player}} collected {{amount}}", { player: payout.player, amount: money(payout.amount) }));
  lines.push(t("Pot {{pot}} · Rake {{rake}}", { pot: money(hand.totalPot), rake: money(hand.rake) }));
  return lines.join("\n");
}
