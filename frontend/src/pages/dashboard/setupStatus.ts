// What the dashboard says about the user's set-up above the board: which sites
// are ready, whether the open tables get a card of their own, and the set-up
// steps still to do (a permission the HUD needs). Pure.
import type { SiteId } from "../../frame/settings";
import type { OverlayStatus, PermissionCheck, SiteCheck } from "../../frame/frameShapes";

/** The sites whose client and hand histories were both found. */
export function readySites(checks: readonly SiteCheck[]): SiteId[] {
  return checks.filter((check) => check.status === "ok" && check.handHistory === "ok").map((check) => check.site);
}

/** Two or more open tables are listed in a card; one is told by the status alone. */
export function showsTablesCard(status: OverlayStatus): boolean {
  return status.open.length >= 2;
}

export interface SetupStep {
  /** The permission's id, asked for with `request_permission`. */
  permission: PermissionCheck["id"];
  done: boolean;
}

/** One step per permission, none before the first answer. */
export function setupSteps(permissions: readonly PermissionCheck[] | null): SetupStep[] {
  return (permissions ?? []).map((check) => ({ permission: check.id, done: check.status === "ok" }));
}

/** The steps are shown while one of them is not done. */
export function showsSetupSteps(steps: readonly SetupStep[]): boolean {
  return steps.some((step) => !step.done);
}
