// A made-up Hands page, drawn once off screen while the window is idle after
// start-up, so that the real page's first drawing finds its code run, its
// styles matched and its fonts loaded. The hands cover what the cells can show:
// cash games in several currencies, a tournament, play money, an imported
// hand, wins, losses and a break-even, showdowns and folds on every street,
// with every optional column chosen. The warmer also asks ahead the list the
// real page opens with.
import type { PageWarmer } from "../../frame/pages/pageWarmers";
import { HAND_COLUMNS } from "../../frame/sharedPages";
import { t } from "../../frame/i18n/strings";
import type { Currency } from "../../frame/format/money";
import type { SiteId } from "../../frame/settings";
import { HandExportButton } from "./HandExportButton";
import { handFilter } from "../../hands/handFilter";
import { HandsList } from "../../hands/HandsList";
import { HandsAhead } from "./HandsPage";
import type { HandsPageAnswer, HandSummary, HeroSummary, StreetMove } from "../../hands/handSummary";

const nothing = () => {};

interface MadeUp {
  site: SiteId;
  local: string;
  table: string;
  currency: Currency | null;
  blinds: [number, number];
  seats: number;
  cards: [string, string];
  position: string;
  net: number;
  board: string[];
  preflop: NonNullable<HeroSummary["preflop"]>;
  postflop?: { flop: StreetMove[]; turn: StreetMove[]; river: StreetMove[] };
  showdown?: boolean;
  imported?: boolean;
  tournament?: boolean;
}

const CHECKS: StreetMove[] = [{ kind: "check" }];
const BET_CALL: StreetMove[] = [{ kind: "bet" }, { kind: "call" }];

const MADE_UP: MadeUp[] = [
  { site: "pokerstars", local: "2026-03-14 21:05:11", table: "Rehearsal I", currency: "usd", blinds: [5, 10], seats: 6, cards: ["As", "Kh"], position: "btn", net: 1245, board: ["Ad", "7c", "2s", "Kd", "9h"], preflop: { raises: 0, callers: 1, moves: [{ kind: "raise", bet: 2 }] }, postflop: { flop: BET_CALL, turn: [{ kind: "bet" }], river: [{ kind: "bet", allIn: true }] }, showdown: true },
  { site: "pokerstars", local: "2026-03-14 21:03:40", table: "Rehearsal II", currency: "eur", blinds: [2, 5], seats: 9, cards: ["Qd", "Qc"], position: "utg1", net: -500, board: ["Kc", "Jh", "4d", "4s", "Tc"], preflop: { raises: 1, callers: 2, moves: [{ kind: "raise", bet: 3 }] }, postflop: { flop: CHECKS, turn: [{ kind: "check" }, { kind: "fold" }], river: [] } },
  { site: "winamax", local: "2026-03-14 20:58:02", table: "Rehearsal III", currency: "gbp", blinds: [10, 25], seats: 2, cards: ["7h", "6h"], position: "sb", net: 0, board: [], preflop: { raises: 2, callers: 0, moves: [{ kind: "fold" }] } },
  { site: "ggpoker", local: "2026-03-13 18:20:45", table: "", currency: null, blinds: [200, 400], seats: 8, cards: ["Jc", "Tc"], position: "co", net: -4400, board: ["9c", "8c", "2h", "3d", "Ks"], preflop: { raises: 1, callers: 0, moves: [{ kind: "call", allIn: true }] }, showdown: true, tournament: true },
  { site: "partypoker", local: "2026-03-12 09:15:00", table: "Rehearsal V", currency: "cad", blinds: [25, 50], seats: 6, cards: ["5s", "5d"], position: "bb", net: 37550, board: ["5h", "Ks", "Qs"], preflop: { raises: 1, callers: 1, moves: [{ kind: "call" }] }, postflop: { flop: [{ kind: "check" }, { kind: "raise", allIn: true }], turn: [], river: [] }, imported: true },
  { site: "pokerstars", local: "2026-01-02 23:59:59", table: "Rehearsal VI", currency: null, blinds: [1000, 2000], seats: 10, cards: ["2c", "Ah"], position: "mp", net: 6000, board: ["Ac", "2d", "8s", "8h"], preflop: { raises: 0, callers: 0, moves: [{ kind: "check" }] }, postflop: { flop: [{ kind: "bet" }], turn: [{ kind: "bet" }, { kind: "fold" }], river: [] } },
];

function madeUpHand(made: MadeUp, index: number): HandSummary {
  return {
    id: -1 - index,
    site: made.site,
    playedAt: { local: made.local, zone: index % 2 === 0 ? "ET" : "CET" },
    table: made.table,
    format: made.tournament === true ? "tournament" : "cash",
    maxSeats: made.seats,
    smallBlind: made.blinds[0],
    bigBlind: made.blinds[1],
    currency: made.currency,
    players: made.seats,
    hero: {
      player: "Rehearsal",
      cards: made.cards,
      position: made.position,
      net: made.net,
      sawFlop: made.board.length >= 3,
      showdown: made.showdown === true,
      preflop: made.preflop,
      postflop: made.postflop,
      netAsPlayed: made.net,
    },
    source: made.imported === true ? "imported" : "folder",
    importId: made.imported === true ? 1 : null,
    tournament: made.tournament === true ? { id: 3141592653, buyIn: "$10+$1", level: 7 } : null,
    board: made.board,
  };
}

function madeUpAnswer(): HandsPageAnswer {
  return {
    total: 98_765,
    all: 123_456,
    hands: MADE_UP.map(madeUpHand),
    shownCurrency: null,
    stakes: [
      { currency: "usd", smallBlind: 5, bigBlind: 10 },
      { currency: "eur", smallBlind: 2, bigBlind: 5 },
      { currency: null, smallBlind: 1000, bigBlind: 2000 },
    ],
    anyImported: true,
    anyTournament: true,
    anyCash: true,
    tournamentTitle: null,
  };
}

/** The made-up page, drawn as the Hands page draws its list. */
export function HandsRehearsal() {
  const answer = madeUpAnswer();
  const seen = handFilter({ game: "cash", stakes: "usd:10", player: "Rehearsal" });
  return (
    <div className="flex flex-col gap-4">
      <h1 className="text-2xl font-semibold">{t("Hands")}</h1>
      <HandsList
        answer={answer}
        seen={seen}
        onChange={nothing}
        sitesInUse={["pokerstars", "winamax", "partypoker", "ggpoker"]}
        today="2026-03-14"
        resting={null}
        exportButton={
          <HandExportButton filter={seen} order="biggestWins" total={answer.total} chosenSites={["pokerstars", "winamax"]} clock={{ nowMs: 0, today: "2026-03-14" }} save={() => Promise.resolve(false)} />
        }
        columns={HAND_COLUMNS}
        onColumns={nothing}
        order="biggestWins"
        onOrder={nothing}
        openId={-1}
        onOpen={nothing}
        page={4}
        size={10}
        onPage={nothing}
      />
    </div>
  );
}

/**
 * Prepares the Hands page (and the hands table the Sessions page shares) while
 * the window is idle, and asks ahead the list the page opens with.
 */
export const handsWarmer: PageWarmer = { page: "hands", draw: () => <HandsRehearsal />, Ahead: HandsAhead };
