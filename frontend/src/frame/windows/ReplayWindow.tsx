// The replay window's frame: shows one hand, or the built-in example hand.
import type { ReplayTarget } from "../boot/address";
import type { Settings } from "../settings";

export interface ReplayWindowProps {
  initialSettings: Settings;
  initialTarget: ReplayTarget;
}

/** The replay window. */
export function ReplayWindow(_props: ReplayWindowProps) {
  return <main className="h-full bg-app text-text" data-window="replay" />;
}
