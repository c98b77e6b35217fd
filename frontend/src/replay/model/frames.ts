// A hand turned into the replayer's steps. Each frame holds a whole snapshot of
// the table (pot, every seat's stack, bet, cards and state), so a view can show
// any step without playing the hand from the start: stepping only indexes the
// list. The chips obey one rule throughout: what leaves a stack goes to the
// player's bet (or, for an ante, straight into the pot), bets are swept into
// the pot when a street is dealt, the rake leaves the pot before the first
// collection, and every collection takes its amount from the pot.
import { formatMoney, formatNumber, type Currency } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { BOARD_LENGTH, STREETS, type HandAction, type ReplayHand, type ShownRate, type Street } from "./hand";

export type FrameEvent =
  | { kind: "deal"; cards: string[] | null; antes: number }
  | { kind: "street"; street: Street; cards: string[] }
  | { kind: "post"; blind: "ante" | "small" | "big"; amount: number }
  | { kind: "fold" }
  | { kind: "check" }
  | { kind: "call"; amount: number }
  | { kind: "bet"; amount: number }
  | { kind: "raise"; by: number; to: number }
  | { kind: "uncalled"; amount: number }
  | { kind: "show"; cards: string[]; mucked: boolean }
  | { kind: "collect"; amount: number };

export type EventKind = FrameEvent["kind"];

export interface SeatState {
  seat: number;
  player: string;
  /** Chips behind. */
  stack: number;
  /** Chips in front of the player on the current street. */
  bet: number;
  /** The player has at least one action in the hand (blinds and antes count). */
  dealtIn: boolean;
  cards: string[] | null;
  folded: boolean;
  allIn: boolean;
  sittingOut: boolean;
  /** On a collect step, what this player has collected so far; else 0. */
  collected: number;
  /** Everything the player put into the pot, less returned uncalled bets. */
  putIn: number;
}

export interface ReplayFrame {
  event: FrameEvent;
  allIn: boolean;
  street: Street;
  board: string[];
  /** Chips in the middle, not counting the bets in front of the players. */
  pot: number;
  seats: SeatState[];
  actor: string | null;
  caption: string;
}

/** The kinds of step that are a player's own action. */
export const ACTION_KINDS: ReadonlySet<EventKind> = new Set(["post", "fold", "check", "call", "bet", "raise"]);

const RANK_ORDER = "AKQJT98765432";
const SUIT_ORDER = "shdc";
const SUIT_SYMBOLS: Record<string, string> = { s: "♠", h: "♥", d: "♦", c: "♣" };

export const STREET_LABELS: Record<Street, string> = {
  preflop: translatable("Preflop"),
  flop: translatable("Flop"),
  turn: translatable("Turn"),
  river: translatable("River"),
};

/** Cards by rank, aces first, and by suit (spades, hearts, diamonds, clubs) within a rank. */
export function sortCards(cards: readonly string[]): string[] {
  const key = (card: string) => RANK_ORDER.indexOf(card[0]) * 4 + SUIT_ORDER.indexOf(card[1]);
  return [...cards].sort((a, b) => key(a) - key(b));
}

/** Cards as the captions write them: "10♠ A♥". */
export function symbolCardText(cards: readonly string[]): string {
  return cards.map((card) => `${card[0] === "T" ? "10" : card[0]}${SUIT_SYMBOLS[card[1]] ?? card[1]}`).join(" ");
}

/** Cards as their two characters: "Ts Ah". */
export function plainCardText(cards: readonly string[]): string {
  return cards.join(" ");
}

/** The money of the captions: the currency they are written in (none for chips) and the rate into it. */
export interface CaptionMoney {
  currency: Currency | null;
  rate: number;
}

/** Money shown at the shown rate when the hand has a currency; chips as they are. */
export function captionMoney(hand: Pick<ReplayHand, "currency">, shownRate: ShownRate | null): CaptionMoney {
  if (hand.currency === null) return { currency: null, rate: 1 };
  return { currency: shownRate?.currency ?? hand.currency, rate: shownRate?.rate ?? 1 };
}

/** An amount converted and rounded to a whole unit (cent or chip). */
export function convertedAmount(money: CaptionMoney, amount: number): number {
  return Math.round(amount * money.rate);
}

/** An amount already converted, as money in the currency or as grouped chips. */
export function writtenAmount(money: CaptionMoney, converted: number): string {
  return money.currency === null ? formatNumber(converted) : formatMoney(converted, money.currency);
}

/** An amount as the captions write it. */
export function amountText(money: CaptionMoney, amount: number): string {
  return writtenAmount(money, convertedAmount(money, amount));
}

const WITH_ALL_IN: Record<string, [string, string]> = {
  ante: [translatable("{{actor}} posts the ante {{amount}}"), translatable("{{actor}} posts the ante {{amount}} and is all-in")],
  small: [translatable("{{actor}} posts small blind {{amount}}"), translatable("{{actor}} posts small blind {{amount}} and is all-in")],
  big: [translatable("{{actor}} posts big blind {{amount}}"), translatable("{{actor}} posts big blind {{amount}} and is all-in")],
  call: [translatable("{{actor}} calls {{amount}}"), translatable("{{actor}} calls {{amount}} and is all-in")],
  bet: [translatable("{{actor}} bets {{amount}}"), translatable("{{actor}} bets {{amount}} and is all-in")],
  raise: [translatable("{{actor}} raises {{by}} to {{to}}"), translatable("{{actor}} raises {{by}} to {{to}} and is all-in")],
};

function pick(pair: [string, string], allIn: boolean): string {
  return allIn ? pair[1] : pair[0];
}

/**
 * The step told in one sentence. The raise's increase is the printed total
 * less the printed bet it raised from, so the two always agree.
 */
export function captionOf(
  event: FrameEvent,
  actor: string | null,
  allIn: boolean,
  caption: CaptionMoney,
  cardText: (cards: readonly string[]) => string,
): string {
  const who = actor ?? "?";
  const money = (amount: number) => amountText(caption, amount);
  switch (event.kind) {
    case "deal":
      return event.cards !== null && actor !== null ? t("{{actor}} is dealt {{cards}}", { actor: who, cards: cardText(event.cards) }) : t("Cards dealt");
    case "street":
      return event.cards.length === 0 ? t(STREET_LABELS[event.street]) : `${t(STREET_LABELS[event.street])} ${cardText(event.cards)}`;
    case "post":
      return t(pick(WITH_ALL_IN[event.blind], allIn), { actor: who, amount: money(event.amount) });
    case "fold":
      return t("{{actor}} folds", { actor: who });
    case "check":
      return t("{{actor}} checks", { actor: who });
    case "call":
    case "bet":
      return t(pick(WITH_ALL_IN[event.kind], allIn), { actor: who, amount: money(event.amount) });
    case "raise": {
      const by = convertedAmount(caption, event.to) - convertedAmount(caption, event.to - event.by);
      return t(pick(WITH_ALL_IN.raise, allIn), { actor: who, by: writtenAmount(caption, by), to: money(event.to) });
    }
    case "uncalled":
      return t("Uncalled bet {{amount}} returned to {{actor}}", { actor: who, amount: money(event.amount) });
    case "show":
      return event.mucked ? t("{{actor}} mucks", { actor: who }) : t("{{actor}} shows {{cards}}", { actor: who, cards: cardText(event.cards) });
    case "collect":
      return t("{{actor}} collected {{amount}}", { actor: who, amount: money(event.amount) });
  }
}

interface Table {
  seats: SeatState[];
  byPlayer: Map<string, SeatState>;
  pot: number;
  street: Street;
}

function snapshot(table: Table): SeatState[] {
  return table.seats.map((seat) => ({ ...seat, cards: seat.cards === null ? null : [...seat.cards] }));
}

/**
 * The frames of a hand. `cardText` writes cards in the captions, `shownRate`
 * turns its money into the shown currency, `mucked` names the players whose
 * show at the end was a muck.
 */
export function buildFrames(
  hand: ReplayHand,
  cardText: (cards: readonly string[]) => string = symbolCardText,
  shownRate: ShownRate | null = null,
  mucked: ReadonlySet<string> = new Set(),
): ReplayFrame[] {
  const money = captionMoney(hand, shownRate);
  const acting = new Set(hand.actions.map((action) => action.player));
  const seats: SeatState[] = hand.seats.map((seat) => ({
    seat: seat.number,
    player: seat.player,
    stack: seat.stack,
    bet: 0,
    dealtIn: acting.has(seat.player),
    cards: null,
    folded: false,
    allIn: false,
    sittingOut: seat.sittingOut,
    collected: 0,
    putIn: 0,
  }));
  const table: Table = { seats, byPlayer: new Map(seats.map((seat) => [seat.player, seat])), pot: 0, street: "preflop" };
  const frames: ReplayFrame[] = [];
  const push = (event: FrameEvent, actor: string | null, allIn = false) => {
    frames.push({
      event,
      allIn,
      street: table.street,
      board: hand.board.slice(0, BOARD_LENGTH[table.street]),
      pot: table.pot,
      seats: snapshot(table),
      actor,
      caption: captionOf(event, actor, allIn, money, cardText),
    });
    for (const seat of table.seats) seat.collected = 0;
  };
  const sweep = () => {
    for (const seat of table.seats) {
      table.pot += seat.bet;
      seat.bet = 0;
    }
  };
  const moveTo = (street: Street) => {
    for (let at = STREETS.indexOf(table.street) + 1; at <= STREETS.indexOf(street); at++) {
      const from = BOARD_LENGTH[table.street];
      sweep();
      table.street = STREETS[at];
      push({ kind: "street", street: table.street, cards: hand.board.slice(from, BOARD_LENGTH[table.street]) }, null);
    }
  };
  const shownSoFar = new Set<string>();
  const show = (entry: { player: string; cards: string[] }) => {
    shownSoFar.add(entry.player);
    const seat = table.byPlayer.get(entry.player);
    if (mucked.has(entry.player)) {
      push({ kind: "show", cards: [], mucked: true }, entry.player);
      return;
    }
    const cards = sortCards(entry.cards);
    if (seat !== undefined) seat.cards = cards;
    push({ kind: "show", cards, mucked: false }, entry.player);
  };

  let antes = 0;
  for (const action of hand.actions) {
    if (action.kind.kind !== "postAnte") continue;
    const seat = table.byPlayer.get(action.player);
    if (seat === undefined) continue;
    const amount = action.kind.amount;
    seat.stack -= amount;
    seat.putIn += amount;
    table.pot += amount;
    antes += amount;
    if (action.allIn) seat.allIn = true;
  }
  table.pot += hand.cashDrop ?? 0;

  const heroSeat = hand.hero === null ? undefined : table.byPlayer.get(hand.hero.player);
  const heroCards = hand.hero !== null && hand.hero.cards.length > 0 ? sortCards(hand.hero.cards) : null;
  if (heroSeat !== undefined && heroCards !== null) heroSeat.cards = heroCards;
  push({ kind: "deal", cards: heroSeat === undefined ? null : heroCards, antes }, hand.hero?.player ?? null);

  for (const action of hand.actions) {
    if (action.kind.kind === "postAnte") continue;
    if (STREETS.indexOf(action.street) > STREETS.indexOf(table.street)) moveTo(action.street);
    play(table, action, push);
  }

  for (const back of hand.uncalled) {
    const seat = table.byPlayer.get(back.player);
    if (seat === undefined) continue;
    // A return larger than the bet in front of the player comes out of the pot.
    const fromBet = Math.min(seat.bet, back.amount);
    seat.bet -= fromBet;
    table.pot -= back.amount - fromBet;
    seat.putIn -= back.amount;
    seat.stack += back.amount;
    push({ kind: "uncalled", amount: back.amount }, back.player);
  }

  const boardStreet = STREETS.find((street) => BOARD_LENGTH[street] === hand.board.length) ?? "river";
  if (hand.board.length > BOARD_LENGTH[table.street]) {
    const live = table.seats.filter((seat) => seat.dealtIn && !seat.folded);
    if (live.length >= 2)
      for (const entry of hand.shown) if (live.some((seat) => seat.player === entry.player)) show(entry);
    moveTo(boardStreet);
  }
  sweep();
  for (const entry of hand.shown) if (!shownSoFar.has(entry.player)) show(entry);

  table.pot -= hand.rake;
  const totals = new Map<string, number>();
  for (const pot of hand.collected) {
    const seat = table.byPlayer.get(pot.player);
    if (seat === undefined) continue;
    const total = (totals.get(pot.player) ?? 0) + pot.amount;
    totals.set(pot.player, total);
    table.pot -= pot.amount;
    seat.stack += pot.amount;
    seat.collected = total;
    push({ kind: "collect", amount: pot.amount }, pot.player);
  }
  return frames;
}

// One action of a player: the chips it moves from the stack to the bet, its
// marks on the seat, and its frame.
function play(table: Table, action: HandAction, push: (event: FrameEvent, actor: string | null, allIn?: boolean) => void) {
  const seat = table.byPlayer.get(action.player);
  if (seat === undefined) return;
  const kind = action.kind;
  let level = seat.bet;
  let event: FrameEvent;
  switch (kind.kind) {
    case "raise":
      level = kind.to;
      event = { kind: "raise", by: kind.by, to: kind.to };
      break;
    case "fold":
      seat.folded = true;
      event = { kind: "fold" };
      break;
    case "check":
      event = { kind: "check" };
      break;
    case "postSmallBlind":
    case "postBigBlind":
      level += kind.amount;
      event = { kind: "post", blind: kind.kind === "postSmallBlind" ? "small" : "big", amount: kind.amount };
      break;
    case "call":
    case "bet":
      level += kind.amount;
      event = { kind: kind.kind, amount: kind.amount };
      break;
    case "postAnte":
      return;
  }
  const added = level - seat.bet;
  seat.stack -= added;
  seat.putIn += added;
  seat.bet = level;
  if (action.allIn) seat.allIn = true;
  push(event, action.player, action.allIn);
}
