// The HUD window's frame: customises the HUD for one table size.
import type { Settings } from "../settings";

export interface HudWindowProps {
  initialSettings: Settings;
  seats: number | null;
}

/** The HUD window. */
export function HudWindow(_props: HudWindowProps) {
  return <main className="h-full bg-app text-text" data-window="hud" />;
}
