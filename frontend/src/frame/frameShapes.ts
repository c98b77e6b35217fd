// What the frame's own commands answer (site detection, permissions, the
// overlay status, the database's problem and size) and the places of a site the
// user points at: shared by the commands' wrappers and by the samples that
// answer for them outside the desktop shell.
import type {
  CheckStatus,
  DataSummary as WireDataSummary,
  OpenTable as WireOpenTable,
  OverlayStatus as WireOverlayStatus,
  PermissionStatus,
  SiteCheck as WireSiteCheck,
} from "./generated/commands";

/** One site's detection, as the back end answers it; "checking" only before the first answer. */
export type SiteCheck = Omit<WireSiteCheck, "status" | "handHistory" | "tournamentSummaries"> & {
  status: CheckStatus | "checking";
  handHistory: CheckStatus | "checking";
  tournamentSummaries?: CheckStatus;
};

export type PermissionCheck = PermissionStatus;

export type OpenTable = WireOpenTable;

export type OverlayStatus = WireOverlayStatus;

export type DatabaseProblem = { kind: "newerVersion"; found: number; supported: number } | { kind: string };

/** The stored hands (null when the database is not open) and the database's size on disk. */
export type DataSummary = WireDataSummary;

/** The two places of a site the user can point at. */
export type SitePlace = "client" | "handHistory";
