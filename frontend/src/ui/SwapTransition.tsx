// Switches between two views in 320 ms: both move at once ("together"), or the
// leaving view is gone at 40 % of the time and the entering one starts there
// ("handoff"). No movement when the user asks for reduced motion; the view
// that is not current cannot be reached.
import type { ReactNode } from "react";
import { cx } from "./classes";

type Offstage = "left" | "right" | "faded" | "beyond-left" | "above" | "below";

export interface SwapTransitionProps {
  /** The view shown now. */
  swap: string;
  /** This view's name. */
  of: string;
  /** Where this view waits while it is not shown. */
  offstage: Offstage;
  timing?: "together" | "handoff";
  className?: string;
  children: ReactNode;
}

const OFFSTAGE: Record<Offstage, string> = {
  left: "-translate-x-[calc(100%+2rem)] opacity-0",
  right: "translate-x-[calc(100%+2rem)] opacity-0",
  faded: "opacity-0",
  "beyond-left": "-translate-x-[100vw] opacity-0",
  above: "-translate-y-3 opacity-0",
  below: "translate-y-3 opacity-0",
};

/** One of the two views. */
export function SwapTransition({ swap, of, offstage, timing = "together", className, children }: SwapTransitionProps) {
  const current = swap === of;
  const handoff = timing === "handoff" ? (current ? "delay-[128ms] duration-[192ms]" : "duration-[128ms]") : "duration-[320ms]";
  return (
    <div
      inert={!current}
      aria-hidden={!current}
      className={cx(
        "transition-[transform,opacity] ease-[cubic-bezier(0.2,0,0,1)] motion-reduce:transition-none",
        handoff,
        current ? "translate-x-0 translate-y-0 opacity-100" : cx(OFFSTAGE[offstage], "pointer-events-none"),
        className,
      )}
    >
      {children}
    </div>
  );
}
