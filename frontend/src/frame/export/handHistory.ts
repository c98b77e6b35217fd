// A hand given away as a hand history: a text in the PokerStars format that
// other trackers and replayers open. The stored raw text is preferred; a hand
// without one (or a page without a back end) gets a text written here from the
// hand itself. Winamax and GGPoker hands never leave the application as text.
import { callCommand, inDesktopShell } from "../commands";
import type { Currency, SiteId } from "../generated/commands";
import { exportFileName, saveExport } from "./exportFile";

type Street = "preflop" | "flop" | "turn" | "river";

export type ActionKind =
  | { kind: "postAnte" | "postSmallBlind" | "postBigBlind" | "call" | "bet"; amount: number }
  | { kind: "fold" | "check" }
  | { kind: "raise"; by: number; to: number };

interface Payout {
  player: string;
  amount: number;
}

/**
 * A parsed hand as the back end's hand module writes it (the form the
 * replayer, the hand pane and the writers here read): "siteNumber" is there
 * only where the site's number is not the decimal of `id`, "cashDrop" only
 * where the site added money to the pot.
 */
export interface HandJson {
  site: SiteId;
  id: number;
  siteNumber?: string;
  format: "regular" | "fastFold";
  smallBlind: number;
  bigBlind: number;
  currency: Currency | null;
  playedAt: { local: string; zone: string };
  table: string;
  maxSeats: number;
  buttonSeat: number;
  seats: { number: number; player: string; stack: number; sittingOut: boolean }[];
  hero: { player: string; cards: string[] } | null;
  actions: { street: Street; player: string; kind: ActionKind; allIn: boolean }[];
  board: string[];
  shown: { player: string; cards: string[] }[];
  uncalled: Payout[];
  collected: Payout[];
  totalPot: number;
  rake: number;
  tournament: { id: number; buyIn: string; level: number; buyInCents: number | null; currency: Currency | null } | null;
  finishes: { player: string; place: number | null; prize: number | null }[];
  bounties: Payout[];
  cashDrop?: number;
}

/** Whether a site's hands may leave the application as text. */
export function maySiteShare(site: string): boolean {
  return site !== "winamax" && site !== "ggpoker";
}

/** The file a hand's hand history is saved as. */
export function handHistoryFileName(id: number): string {
  return `tarsk-hud-hand-${id}-hand-history.txt`;
}

/** The file another shared file of a hand is saved as ("txt" for its plain text, "mp4" for a video). */
export function handFileName(id: number, extension: string): string {
  return `tarsk-hud-hand-${id}.${extension}`;
}

/**
 * The hand's hand history: the stored text from `get_hand_history`, or the
 * writer's text when there is none or no back end. Refuses a site that may not share.
 */
export async function handHistoryOf(hand: HandJson): Promise<string> {
  if (!maySiteShare(hand.site)) throw new Error(`A ${hand.site} hand never leaves the app as a hand history`);
  if (inDesktopShell()) {
    const stored = await callCommand("get_hand_history", { id: hand.id });
    if (stored !== null) return stored;
  }
  return writeHandHistory(hand);
}

/** The file name of the hand histories of `count` sessions saved on `date`. */
export function sessionHandHistoriesFileName(count: number, date: Date = new Date()): string {
  const label = count === 1 ? "session" : `${count} sessions`;
  return exportFileName(`${label} hand histories`, "txt", date);
}

/**
 * Saves every hand of the sessions (Winamax and GGPoker hands left out by the
 * back end) as one text file: true when saved, false when the user cancelled.
 */
export async function saveSessionHandHistories(sessions: readonly number[]): Promise<boolean> {
  const text = await callCommand("session_hand_histories", { sessions });
  return saveExport(sessionHandHistoriesFileName(sessions.length), text, "text/plain");
}

const SIGNS: Record<string, string> = { eur: "€", usd: "$", gbp: "£", cad: "$" };

/** An amount: with a currency its sign and units (two decimals unless whole), else the integer. */
function money(amount: number, currency: string | null): string {
  if (currency === null) return String(amount);
  const sign = SIGNS[currency] ?? "";
  const units = amount % 100 === 0 ? String(amount / 100) : (amount / 100).toFixed(2);
  return `${sign}${units}`;
}

const ROMAN: readonly [number, string][] = [
  [10, "X"],
  [9, "IX"],
  [5, "V"],
  [4, "IV"],
  [1, "I"],
];

export function roman(value: number): string {
  let left = value;
  let text = "";
  for (const [step, letters] of ROMAN) {
    while (left >= step) {
      text += letters;
      left -= step;
    }
  }
  return text;
}

export function ordinal(place: number): string {
  const lastTwo = place % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return `${place}th`;
  const suffix = { 1: "st", 2: "nd", 3: "rd" }[place % 10] ?? "th";
  return `${place}${suffix}`;
}

/** "2024-01-05T09:04:05" and "ET" give "2024/01/05 9:04:05 ET". */
function siteTime(local: string, zone: string): string {
  const [date, time = ""] = local.split("T");
  const [hour = "0", minutes = "00", seconds = "00"] = time.split(":");
  return `${date.replaceAll("-", "/")} ${Number(hour)}:${minutes}:${seconds} ${zone}`;
}

const STREET_CARDS: Record<Exclude<Street, "preflop">, number> = { flop: 3, turn: 4, river: 5 };
const STREET_NAMES: Record<Street, string> = { preflop: "Preflop", flop: "Flop", turn: "Turn", river: "River" };
const LATER_STREETS: readonly Exclude<Street, "preflop">[] = ["flop", "turn", "river"];

function streetLine(street: Exclude<Street, "preflop">, board: readonly string[]): string {
  const cards = board.slice(0, STREET_CARDS[street]);
  const title = `*** ${street.toUpperCase()} ***`;
  if (street === "flop") return `${title} [${cards.join(" ")}]`;
  return `${title} [${cards.slice(0, -1).join(" ")}] [${cards[cards.length - 1]}]`;
}

const isPost = (kind: ActionKind["kind"]) => kind === "postAnte" || kind === "postSmallBlind" || kind === "postBigBlind";

/** The hand in the PokerStars hand-history format, ending with one line break. */
export function writeHandHistory(hand: HandJson): string {
  const tournament = hand.tournament;
  const playCurrency = tournament === null ? hand.currency : null;
  const m = (amount: number) => money(amount, playCurrency);
  const prizeMoney = (amount: number) => money(amount, tournament?.currency ?? null);
  const lines: string[] = [];

  const blinds = `${m(hand.smallBlind)}/${m(hand.bigBlind)}${playCurrency !== null ? ` ${playCurrency.toUpperCase()}` : ""}`;
  const time = siteTime(hand.playedAt.local, hand.playedAt.zone);
  if (tournament !== null) {
    lines.push(`PokerStars Hand #${hand.id}: Tournament #${tournament.id}, ${tournament.buyIn} Hold'em No Limit - Level ${roman(tournament.level)} (${blinds}) - ${time}`);
  } else {
    lines.push(`PokerStars ${hand.format === "fastFold" ? "Zoom " : ""}Hand #${hand.id}:  Hold'em No Limit (${blinds}) - ${time}`);
  }
  const playMoney = tournament === null && hand.format === "regular" && hand.currency === null;
  lines.push(`Table '${hand.table}' ${hand.maxSeats}-max${playMoney ? " (Play Money)" : ""} Seat #${hand.buttonSeat} is the button`);
  for (const seat of [...hand.seats].sort((a, b) => a.number - b.number))
    lines.push(`Seat ${seat.number}: ${seat.player} (${m(seat.stack)} in chips)${seat.sittingOut ? " is sitting out" : ""}`);

  const holeCards = () => {
    lines.push("*** HOLE CARDS ***");
    if (hand.hero !== null) lines.push(`Dealt to ${hand.hero.player} [${hand.hero.cards.join(" ")}]`);
  };
  let dealt = false;
  let street: Street = "preflop";
  let blindPosted = false;
  const blindsOf = new Map<string, "small blind" | "big blind">();
  for (const action of hand.actions) {
    const { kind } = action;
    if (!dealt && !isPost(kind.kind)) {
      holeCards();
      dealt = true;
    }
    if (action.street !== street && action.street !== "preflop") {
      street = action.street;
      lines.push(streetLine(street, hand.board));
    }
    const allIn = action.allIn ? " and is all-in" : "";
    let text: string;
    switch (kind.kind) {
      case "postAnte":
        text = tournament === null && blindPosted ? `posts small blind ${m(kind.amount)}${allIn}` : `posts the ante ${m(kind.amount)}${allIn}`;
        break;
      case "postSmallBlind":
        text = `posts small blind ${m(kind.amount)}${allIn}`;
        blindPosted = true;
        if (!blindsOf.has(action.player)) blindsOf.set(action.player, "small blind");
        break;
      case "postBigBlind":
        text = `posts big blind ${m(kind.amount)}${allIn}`;
        blindPosted = true;
        if (!blindsOf.has(action.player)) blindsOf.set(action.player, "big blind");
        break;
      case "fold":
        text = "folds";
        break;
      case "check":
        text = "checks";
        break;
      case "call":
        text = `calls ${m(kind.amount)}${allIn}`;
        break;
      case "bet":
        text = `bets ${m(kind.amount)}${allIn}`;
        break;
      case "raise":
        text = `raises ${m(kind.by)} to ${m(kind.to)}${allIn}`;
        break;
    }
    lines.push(`${action.player}: ${text}`);
  }
  if (!dealt) holeCards();
  const reached = street === "preflop" ? -1 : LATER_STREETS.indexOf(street);
  for (const later of LATER_STREETS.slice(reached + 1))
    if (hand.board.length >= STREET_CARDS[later]) lines.push(streetLine(later, hand.board));

  for (const bet of hand.uncalled) lines.push(`Uncalled bet (${m(bet.amount)}) returned to ${bet.player}`);
  if (hand.shown.length > 0) {
    lines.push("*** SHOW DOWN ***");
    for (const shown of hand.shown) lines.push(`${shown.player}: shows [${shown.cards.join(" ")}]`);
  }
  for (const pot of hand.collected) lines.push(`${pot.player} collected ${m(pot.amount)} from pot`);
  for (const bounty of hand.bounties) {
    const eliminated = hand.finishes.find((finish) => finish.player !== bounty.player);
    if (eliminated !== undefined)
      lines.push(`${bounty.player} wins the ${prizeMoney(bounty.amount)} bounty for eliminating ${eliminated.player}`);
  }
  for (const finish of hand.finishes) {
    if (finish.place === 1) lines.push(`${finish.player} wins the tournament - congratulations!`);
    else if (finish.place === null) lines.push(`${finish.player} finished the tournament`);
    else
      lines.push(
        `${finish.player} finished the tournament in ${ordinal(finish.place)} place${finish.prize !== null ? ` and received ${prizeMoney(finish.prize)}.` : ""}`,
      );
  }

  lines.push("*** SUMMARY ***");
  lines.push(`Total pot ${m(hand.totalPot)} | Rake ${m(hand.rake)}`);
  if (hand.board.length > 0) lines.push(`Board [${hand.board.join(" ")}]`);
  const collectedBy = (player: string) =>
    hand.collected.filter((pot) => pot.player === player).reduce((sum, pot) => sum + pot.amount, 0);
  const hasCollected = (player: string) => hand.collected.some((pot) => pot.player === player);
  for (const seat of [...hand.seats].sort((a, b) => a.number - b.number)) {
    if (seat.sittingOut) continue;
    const role = seat.number === hand.buttonSeat ? " (button)" : blindsOf.has(seat.player) ? ` (${blindsOf.get(seat.player)})` : "";
    const fold = hand.actions.find((action) => action.player === seat.player && action.kind.kind === "fold");
    const shown = hand.shown.find((entry) => entry.player === seat.player);
    let outcome: string;
    if (fold !== undefined) outcome = fold.street === "preflop" ? "folded before Flop" : `folded on the ${STREET_NAMES[fold.street]}`;
    else if (shown !== undefined)
      outcome = `showed [${shown.cards.join(" ")}] and ${hasCollected(seat.player) ? `won (${m(collectedBy(seat.player))})` : "lost"}`;
    else if (hasCollected(seat.player)) outcome = `collected (${m(collectedBy(seat.player))})`;
    else outcome = "mucked";
    lines.push(`Seat ${seat.number}: ${seat.player}${role} ${outcome}`);
  }
  return `${lines.join("\n")}\n`;
}
