// What the analysis pages share through the frame while the application runs:
// the hands list's filter (handed over by any page that opens the Hands page),
// the game kind of the Hands and Sessions pages, the hand list's columns, the
// session or player another page asked to open, the Players page's table size
// and the sites in use.
import { useCallback, useMemo, useState } from "react";
import { DEFAULT_HAND_FILTER, type GameKind, type HandFilter } from "../hands/handFilter";
import type { NavigateOptions } from "./navigation";
import type { PageId } from "./pages/pageTable";
import { useQuery } from "./queries/useQuery";
import { SITE_IDS, type SiteId } from "./settings";
import { sharedClock } from "./time/clock";
import type { SiteCheck } from "./frameShapes";

export type HandColumn = "preflop" | "finalHand" | "flop" | "turn" | "river";

export const HAND_COLUMNS: readonly HandColumn[] = ["preflop", "finalHand", "flop", "turn", "river"];

/** The stored columns, keeping only known ids in the fixed order; ["preflop"] when unreadable. */
function readHandColumns(value: unknown): HandColumn[] {
  const columns = (value as { columns?: unknown } | null)?.columns;
  if (!Array.isArray(columns)) return ["preflop"];
  return HAND_COLUMNS.filter((column) => columns.includes(column));
}

interface PlayerKey {
  site: SiteId;
  name: string;
}

export interface SharedPages {
  handsFilter: HandFilter;
  setHandsFilter: (filter: HandFilter) => void;
  /** Hands a prepared filter to the Hands page and shows it. */
  openHands: (filter: HandFilter) => void;
  /** The chosen game kind, else the one the stored hands suggest. */
  gameKind: GameKind;
  /** True once the user picked a game kind on a page. */
  gameKindChosen: boolean;
  setGameKind: (kind: GameKind) => void;
  handColumns: HandColumn[];
  setHandColumns: (columns: HandColumn[]) => void;
  sessionToOpen: number | null;
  openSession: (id: number) => void;
  playerToOpen: PlayerKey | null;
  openPlayer: (player: PlayerKey) => void;
  /** The Players page's table size, kept while the application runs. */
  playersSeats: number | null;
  setPlayersSeats: (seats: number | null) => void;
  /** The sites with hands or found on this computer, in the fixed order; PokerStars when none. */
  sitesInUse: SiteId[];
}

/** The sites played joined with the detected ones, in the fixed site order. */
function sitesInUse(played: readonly SiteId[] | null, checks: readonly SiteCheck[]): SiteId[] {
  const found = new Set<SiteId>(played ?? []);
  for (const check of checks) if (check.status === "ok" || check.handHistory === "ok") found.add(check.site);
  const list = SITE_IDS.filter((site) => found.has(site));
  return list.length > 0 ? list : ["pokerstars"];
}

/** The shared state, kept by the main window's frame. */
export function useSharedPages(
  navigate: (page: PageId, options?: NavigateOptions) => void,
  handList: unknown,
  saveHandList: (value: unknown) => void,
  siteChecks: readonly SiteCheck[],
): SharedPages {
  const [handsFilter, setHandsFilter] = useState<HandFilter>(DEFAULT_HAND_FILTER);
  const [chosenKind, setGameKind] = useState<GameKind | null>(null);
  const [sessionToOpen, setSessionToOpen] = useState<number | null>(null);
  const [playerToOpen, setPlayerToOpen] = useState<PlayerKey | null>(null);
  const [playersSeats, setPlayersSeats] = useState<number | null>(null);
  const kinds = useQuery(
    "handsPage",
    chosenKind === null ? { filter: DEFAULT_HAND_FILTER, order: "newest", page: 0, size: 1, clock: sharedClock() } : null,
  );
  const played = useQuery("sitesPlayed", {});
  const inUse = useMemo(() => sitesInUse(played, siteChecks), [played, siteChecks]);
  const openHands = useCallback(
    (filter: HandFilter) => {
      setHandsFilter(filter);
      navigate("hands");
    },
    [navigate],
  );
  const openSession = useCallback(
    (id: number) => {
      setSessionToOpen(id);
      navigate("sessions");
    },
    [navigate],
  );
  const openPlayer = useCallback(
    (player: PlayerKey) => {
      setPlayerToOpen(player);
      navigate("players");
    },
    [navigate],
  );
  const gameKind: GameKind = chosenKind ?? (kinds !== null && kinds.anyCash && !kinds.anyTournament ? "cash" : kinds === null ? "cash" : "tournament");
  return {
    handsFilter,
    setHandsFilter,
    openHands,
    gameKind,
    gameKindChosen: chosenKind !== null,
    setGameKind,
    handColumns: readHandColumns(handList),
    setHandColumns: (columns) => saveHandList({ columns }),
    sessionToOpen,
    openSession,
    playerToOpen,
    openPlayer,
    playersSeats,
    setPlayersSeats,
    sitesInUse: inUse,
  };
}
