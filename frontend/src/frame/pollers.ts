// The main window's three pollers: site detection, the Accessibility permission
// and the overlay status. Each asks its command again and again while the frame
// is shown and redraws only when an answer says something new.
import { callCommand, inDesktopShell } from "./commands";
import type { OverlayStatus, PermissionCheck, SiteCheck } from "./frameShapes";
import { usePoller } from "./poller";
import type { SiteId } from "./settings";

const ALL_SITES: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];

const everySite = (status: "checking" | "actionNeeded"): SiteCheck[] =>
  ALL_SITES.map((site) => ({ site, status, handHistory: status }));

/** Shown until site detection first answers. */
export const SITES_CHECKING: readonly SiteCheck[] = Object.freeze(everySite("checking"));
/** Shown after site detection failed. */
export const SITES_UNKNOWN: readonly SiteCheck[] = Object.freeze(everySite("actionNeeded"));

/** The overlay status before the first answer, and in a browser. */
export const NO_OVERLAY_STATUS: OverlayStatus = Object.freeze({
  tables: 0,
  canReadTitles: true,
  simulated: false,
  open: [],
  winamaxPlayground: false,
});

const loadSamples = () => import("../browser/frameSamples");

/** `detect_sites`: the checks of the sites, or the browser's sample. */
async function detectSites(): Promise<SiteCheck[]> {
  if (inDesktopShell()) return callCommand("detect_sites");
  return structuredClone((await loadSamples()).sampleSiteChecks());
}

/** `check_permissions`: the permission rows, or the browser's sample. */
async function checkPermissions(): Promise<PermissionCheck[]> {
  if (inDesktopShell()) return callCommand("check_permissions");
  return structuredClone((await loadSamples()).samplePermissions);
}

/** `overlay_status`: the tables the HUD follows, or the browser's sample. */
async function overlayStatus(): Promise<OverlayStatus> {
  if (inDesktopShell()) return callCommand("overlay_status");
  return structuredClone((await loadSamples()).sampleOverlayStatus);
}

/** True when both values have the same JSON text. */
function sameJson(shown: unknown, answer: unknown): boolean {
  return JSON.stringify(shown) === JSON.stringify(answer);
}

/** True when two overlay statuses say the same, the open tables compared in order. */
function sameOverlayStatus(shown: OverlayStatus, answer: OverlayStatus): boolean {
  return (
    shown.tables === answer.tables &&
    shown.canReadTitles === answer.canReadTitles &&
    shown.simulated === answer.simulated &&
    shown.winamaxPlayground === answer.winamaxPlayground &&
    JSON.stringify(shown.open) === JSON.stringify(answer.open)
  );
}

/** The site checks, asked every 3 s; `restartKey` rising asks at once. */
export function useSiteDetection(restartKey: number): readonly SiteCheck[] {
  return usePoller<readonly SiteCheck[]>({
    fetch: detectSites,
    interval: 3000,
    first: SITES_CHECKING,
    name: "Site detection",
    same: sameJson,
    restartKey,
    failureValue: SITES_UNKNOWN,
  });
}

/** The permission rows, asked every second; null until the first answer. */
export function usePermissionCheck(): PermissionCheck[] | null {
  return usePoller<PermissionCheck[] | null>({
    fetch: checkPermissions,
    interval: 1000,
    first: null,
    name: "Permission check",
    same: sameJson,
  });
}

/** The overlay status, asked every 2 s. */
export function useOverlayStatus(): OverlayStatus {
  return usePoller<OverlayStatus>({
    fetch: overlayStatus,
    interval: 2000,
    first: NO_OVERLAY_STATUS,
    name: "Overlay status",
    same: sameOverlayStatus,
  });
}
