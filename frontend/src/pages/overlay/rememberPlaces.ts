// Turning "Remember panels location" on: the places the page kept at this
// table alone are sent to be kept for every table of its site and size.
import type { Dispatch } from "react";
import type { Fraction } from "../../hud/geometry";
import type { OverlayAction } from "./overlayReducer";
import { send } from "./sendOverlay";

export function rememberPlaces(tableOnly: Record<string, Fraction>, dispatch: Dispatch<OverlayAction>): void {
  send("overlay_table_only_positions", { on: false }, "Could not keep whether panels are remembered");
  for (const [seat, at] of Object.entries(tableOnly)) {
    send("overlay_panel_dropped", { seat: Number(seat), at }, "Could not keep where the panel was put");
  }
  dispatch({ type: "remember" });
}
