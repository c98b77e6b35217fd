// What the frame's own commands answer (site detection, permissions, the
// overlay status, the database's problem and size) and the places of a site the
// user points at: shared by the commands' wrappers and by the samples that
// answer for them outside the desktop shell.
import type { SiteId } from "./settings";

type CheckStatus = "ok" | "actionNeeded";

/** One site's detection; "checking" only before the first answer. */
export interface SiteCheck {
  site: SiteId;
  status: CheckStatus | "checking";
  handHistory: CheckStatus | "checking";
  handHistoryPath?: string | null;
  tournamentSummaries?: CheckStatus;
  otherLanguage?: boolean;
  summariesOtherLanguage?: boolean;
}

export interface PermissionCheck {
  id: string;
  status: CheckStatus;
}

export interface OpenTable {
  site: SiteId;
  name: string | null;
  table: string | null;
  tournamentId: string | null;
  buyIn: string | null;
  level: number | null;
  smallBlind: number | null;
  bigBlind: number | null;
  currency: string | null;
  players: number | null;
  maxSeats: number | null;
  heroStack: number | null;
}

export interface OverlayStatus {
  tables: number;
  canReadTitles: boolean;
  simulated: boolean;
  open: OpenTable[];
  winamaxPlayground: boolean;
}

export type DatabaseProblem = { kind: "newerVersion"; found: number; supported: number } | { kind: string };

export interface DataSummary {
  /** The stored hands, null when the database is not open. */
  hands: number | null;
  /** The database's size on disk. */
  bytes: number;
}

/** The two places of a site the user can point at. */
export type SitePlace = "client" | "handHistory";
