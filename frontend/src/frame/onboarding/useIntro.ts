// The first-run HUD step's intro: its captions come one per second, so the
// eye follows from the close-up to the table to the settings. "Skip intro"
// and a wish for reduced motion show everything at once.
import { useEffect, useState } from "react";

export const INTRO_STEP_MS = 1000;

function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

/** How many of `count` parts show, and a way to show them all. */
export function useIntro(count: number): { shown: number; skip: () => void } {
  const [shown, setShown] = useState(() => (prefersReducedMotion() ? count : 1));
  useEffect(() => {
    if (shown >= count) return;
    const timer = setTimeout(() => setShown((now) => Math.min(count, now + 1)), INTRO_STEP_MS);
    return () => clearTimeout(timer);
  }, [shown, count]);
  return { shown, skip: () => setShown(count) };
}
