// Shows its content only after a delay, so that a quick answer never flashes a
// loading text.
import { useEffect, useState, type ReactNode } from "react";

/** The children once `delay` ms have passed since it mounted. */
export function DelayedReveal({ delay = 200, children }: { delay?: number; children: ReactNode }) {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => setShown(true), delay);
    return () => clearTimeout(timer);
  }, [delay]);
  return shown ? <>{children}</> : null;
}
