// The overlay status (the tables the HUD follows), polled apart from the rest of
// the frame: it changes with every hand at a followed table, and only the few
// places that show it should be drawn again then, not every page.
import { createContext, useContext, type ReactNode } from "react";
import type { OverlayStatus } from "./frameShapes";
import { NO_OVERLAY_STATUS, useOverlayStatus } from "./pollers";

const OverlayStatusContext = createContext<OverlayStatus>(NO_OVERLAY_STATUS);

/** Polls the overlay status for what is below it. */
export function OverlayStatusProvider({ children }: { children: ReactNode }) {
  const status = useOverlayStatus();
  return <OverlayStatusContext.Provider value={status}>{children}</OverlayStatusContext.Provider>;
}

/** The overlay status, as last polled. */
export function useOverlayStatusShown(): OverlayStatus {
  return useContext(OverlayStatusContext);
}
